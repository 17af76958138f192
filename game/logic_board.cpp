#include "game/logic_board.h"

#include <cmath>
#include <set>

using engine::Vec2;

namespace {
constexpr float kSamePoint = 0.01f;
}  // namespace

std::string LogicBoard::State::Key() const {
  std::string key(holes.begin(), holes.end());
  for (const Pose& p : planks) {
    key.push_back(static_cast<char>(p.place));
    key.push_back(static_cast<char>(p.pivot));
    key.push_back(static_cast<char>(p.boardHole & 0xff));
    key.push_back(static_cast<char>(p.boardHole >> 8));
  }
  key.push_back(opened ? 1 : 0);
  return key;
}

LogicBoard::LogicBoard(const LevelTemplate& level) : holes_(level.holes) {
  for (const LevelTemplate::Plank& p : level.planks) {
    const Vec2 axis = p.end - p.start;
    const float length = axis.Length();
    const Vec2 dir = length > 0 ? axis * (1.0f / length) : Vec2{1, 0};
    const Vec2 centre = (p.start + p.end) * 0.5f;
    Plank plank{PlankCapsule(centre, dir, length / 2), {}};
    for (Vec2 h : p.holes) plank.along.push_back((h - centre).x * dir.x + (h - centre).y * dir.y);
    planks_.push_back(plank);
  }
  for (const LevelTemplate::Key& k : level.keys) keys_.push_back(k.at);
  start_.holes.assign(holes_.size(), kEmpty);
  start_.planks.assign(planks_.size(), Pose{});
  for (const LevelTemplate::Bolt& b : level.bolts)
    for (size_t h = 0; h < holes_.size(); ++h)
      if ((holes_[h].at - b.at).Length() < kSamePoint) {
        start_.holes[h] = b.locked ? kLockedBolt : kBolt;
      }
  Settle(start_);
}

LogicBoard::State LogicBoard::Start() const { return start_; }

PlankCapsule LogicBoard::Sweep(int plank, const Pose& pose) const {
  const Plank& p = planks_[static_cast<size_t>(plank)];
  if (pose.place != Place::Hanging) return p.rest;
  const float along = p.along[static_cast<size_t>(pose.pivot)];
  const Vec2 pivot = HoleAt(pose.boardHole);
  return {pivot - Vec2{0, std::fabs(along)}, Vec2{0, along > 0 ? 1.0f : -1.0f}, p.rest.HalfLength()};
}

Vec2 LogicBoard::PlankHole(int plank, const Pose& pose, int index) const {
  return Sweep(plank, pose).At(planks_[static_cast<size_t>(plank)].along[static_cast<size_t>(index)]);
}

bool LogicBoard::HoleLocked(const State& state, int hole) const {
  return holes_[static_cast<size_t>(hole)].locked && !state.opened;
}

bool LogicBoard::Covered(const State& state, int hole) const {
  const Vec2 q = HoleAt(hole);
  for (int b = 0; b < HoleCount(); ++b)
    if (state.holes[static_cast<size_t>(b)] != kEmpty && (HoleAt(b) - q).Length() < kCoverRadius + kBoltRadius)
      return true;
  for (int p = 0; p < PlankCount(); ++p) {
    const Pose& pose = state.planks[static_cast<size_t>(p)];
    if (pose.place == Place::Down) continue;
    if (Sweep(p, pose).Distance(q) >= PlankCapsule::kHalfWidth + kCoverRadius) continue;
    bool throughHole = false;
    for (size_t i = 0; i < planks_[static_cast<size_t>(p)].along.size(); ++i)
      throughHole = throughHole || (PlankHole(p, pose, static_cast<int>(i)) - q).Length() < kThroughHole;
    if (!throughHole) return true;
  }
  return false;
}

std::vector<int> LogicBoard::FreeHoles(const State& state) const {
  std::vector<int> free;
  for (int h = 0; h < HoleCount(); ++h)
    if (!HoleLocked(state, h) && !holes_[static_cast<size_t>(h)].reward && !Covered(state, h)) free.push_back(h);
  return free;
}

std::vector<LogicBoard::Move> LogicBoard::Moves(const State& state) const {
  std::vector<Move> moves;
  const std::vector<int> free = FreeHoles(state);
  for (int from = 0; from < HoleCount(); ++from)
    if (state.holes[static_cast<size_t>(from)] == kBolt)
      for (int to : free) moves.push_back({from, to});
  return moves;
}

LogicBoard::State LogicBoard::Apply(const State& state, Move move) const {
  State next = state;
  next.holes[static_cast<size_t>(move.to)] = next.holes[static_cast<size_t>(move.from)];
  next.holes[static_cast<size_t>(move.from)] = kEmpty;
  Settle(next);
  return next;
}

bool LogicBoard::Repins(const State& state, Move move) const {
  for (int p = 0; p < PlankCount(); ++p) {
    if (state.planks[static_cast<size_t>(p)].place == Place::Down) continue;
    bool holds = false, backIn = false;
    for (const auto& pin : Pins(state, p)) holds = holds || pin.second == move.from;
    for (size_t i = 0; i < planks_[static_cast<size_t>(p)].along.size(); ++i)
      backIn = backIn ||
               (PlankHole(p, state.planks[static_cast<size_t>(p)], static_cast<int>(i)) - HoleAt(move.to)).Length() <
                   kHoldRadius;
    if (holds && backIn) return true;
  }
  return false;
}

bool LogicBoard::Won(const State& state) const {
  for (const Pose& p : state.planks)
    if (p.place != Place::Down) return false;
  return true;
}

std::vector<std::pair<int, int>> LogicBoard::Pins(const State& state, int plank) const {
  std::vector<std::pair<int, int>> pins;
  const Pose& pose = state.planks[static_cast<size_t>(plank)];
  for (size_t i = 0; i < planks_[static_cast<size_t>(plank)].along.size(); ++i) {
    const Vec2 at = PlankHole(plank, pose, static_cast<int>(i));
    for (int b = 0; b < HoleCount(); ++b)
      if (state.holes[static_cast<size_t>(b)] != kEmpty && (HoleAt(b) - at).Length() < kHoldRadius)
        pins.emplace_back(static_cast<int>(i), b);
  }
  return pins;
}

int LogicBoard::BoltsStillHolding(const State& state) const {
  std::set<int> holding;
  for (int p = 0; p < PlankCount(); ++p)
    if (state.planks[static_cast<size_t>(p)].place != Place::Down)
      for (const auto& pin : Pins(state, p)) holding.insert(pin.second);
  return static_cast<int>(holding.size());
}

void LogicBoard::Settle(State& state) const {
  // A plank that moves can open the locks, and so can change nothing else: one pass would do,
  // but a second pass keeps this true should the rules ever chain.
  bool changed = true;
  while (changed) {
    changed = false;
    for (int p = 0; p < PlankCount(); ++p)
      if (state.planks[static_cast<size_t>(p)].place != Place::Down) changed = SettlePlank(state, p) || changed;
  }
}

bool LogicBoard::SettlePlank(State& state, int plank) const {
  Pose& pose = state.planks[static_cast<size_t>(plank)];
  const PlankCapsule now = Sweep(plank, pose);
  const std::vector<std::pair<int, int>> pins = Pins(state, plank);
  if (pins.empty()) {
    TouchKeys(state, AnyKeyOnDrop(now));
    pose = {Place::Down, 0, 0};
    return true;
  }
  if (pins.size() > 1) return false;
  const Pose hanging{Place::Hanging, static_cast<std::int8_t>(pins[0].first),
                     static_cast<std::int16_t>(pins[0].second)};
  const Vec2 pivot = HoleAt(pins[0].second);
  if (pose == hanging || (now.Centre() - pivot).Length() < PlankCapsule::kBalanced) return false;
  TouchKeys(state, AnyKeyOnSwing(now, pivot));
  pose = hanging;
  return true;
}

void LogicBoard::TouchKeys(State& state, bool touched) const {
  if (!touched || state.opened) return;
  state.opened = true;
  for (std::int8_t& o : state.holes)
    if (o == kLockedBolt) o = kBolt;
}

bool LogicBoard::AnyKeyOnSwing(const PlankCapsule& from, Vec2 pivot) const {
  for (Vec2 k : keys_)
    if (from.SwingTouches(pivot, k, kKeyRadius)) return true;
  return false;
}

bool LogicBoard::AnyKeyOnDrop(const PlankCapsule& from) const {
  for (Vec2 k : keys_)
    if (from.DropTouches(k, kKeyRadius)) return true;
  return false;
}

int LogicBoard::PlanksDown(const State& state) {
  int n = 0;
  for (const Pose& p : state.planks) n += p.place == Place::Down;
  return n;
}

bool LogicBoard::LockShutForGood(const State& state) const {
  if (state.opened) return false;
  std::vector<bool> pinnedByLock(planks_.size(), false);
  bool anyPinned = false;
  for (int p = 0; p < PlankCount(); ++p)
    if (state.planks[static_cast<size_t>(p)].place != Place::Down)
      for (const auto& pin : Pins(state, p))
        if (state.holes[static_cast<size_t>(pin.second)] == kLockedBolt)
          pinnedByLock[static_cast<size_t>(p)] = anyPinned = true;
  if (!anyPinned) return false;
  for (int p = 0; p < PlankCount(); ++p) {
    const Pose& pose = state.planks[static_cast<size_t>(p)];
    if (pose.place == Place::Down || pinnedByLock[static_cast<size_t>(p)]) continue;
    const PlankCapsule now = Sweep(p, pose);
    for (Vec2 key : keys_)
      for (size_t i = 0; i < planks_[static_cast<size_t>(p)].along.size(); ++i)
        if (now.FallFromTouches(PlankHole(p, pose, static_cast<int>(i)), key, kKeyRadius)) return false;
  }
  return true;
}

DeadEndRule::Position LogicBoard::RulePosition(const State& state) const {
  DeadEndRule::Position position;
  position.legalMoves = static_cast<int>(Moves(state).size());
  position.lockShutForGood = LockShutForGood(state);
  const std::vector<int> free = FreeHoles(state);
  for (int p = 0; p < PlankCount(); ++p) {
    const Pose& pose = state.planks[static_cast<size_t>(p)];
    if (pose.place == Place::Down) continue;
    DeadEndRule::Plank plank;
    for (const auto& pin : Pins(state, p)) {
      ++plank.bolts;
      plank.lockedBolt = plank.lockedBolt || state.holes[static_cast<size_t>(pin.second)] == kLockedBolt;
    }
    for (int h : free) {
      bool own = false;
      for (size_t i = 0; i < planks_[static_cast<size_t>(p)].along.size(); ++i)
        own = own || (PlankHole(p, pose, static_cast<int>(i)) - HoleAt(h)).Length() < kHoldRadius;
      plank.room += !own;
    }
    position.planksUp.push_back(plank);
  }
  return position;
}
