#include "tools/level_analyser/live_board.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/node.h"
#include "game/bar.h"
#include "game/board_hole.h"
#include "game/bolt.h"
#include "game/game_manager.h"
#include "game/live_position.h"
#include "engine/physics/rigidbody2d.h"

using engine::Node;
using engine::Vec2;

namespace {

Vec2 Where(const Node* node) {
  const engine::Vec3 p = node->Position();
  return {p.x, p.y};
}

bool Holds(Vec2 bolt, const std::vector<Vec2>& points) {
  for (Vec2 p : points)
    if ((bolt - p).Length() <= BoardModel::kHoldRadius) return true;
  return false;
}

// Counts locked bolts as well, since they hold a plank just as much as the others.
int BoltsIn(const std::vector<Vec2>& points, const std::vector<Bolt*>& bolts) {
  int n = 0;
  for (Bolt* b : bolts) n += Holds(Where(b->GetNode()), points);
  return n;
}

}  // namespace

std::vector<Bar*> LiveBoard::PlanksUp() const {
  std::vector<Bar*> bars;
  if (!GameManager::instance) return bars;
  for (const engine::Ref<Bar>& bar : GameManager::instance->bars)
    if (bar && bar->screwed) bars.push_back(bar.Get());
  return bars;
}

std::vector<Vec2> LiveBoard::FreeHoles() const {
  std::vector<Vec2> free;
  for (BoardHole* h : Node::FindObjectsOfType<BoardHole>())
    if (!h->Locked && !h->Reward && !h->checkIfCollidingWithBars()) free.push_back(Where(h->GetNode()));
  return free;
}

int LiveBoard::FreePlaces() const { return static_cast<int>(FreeHoles().size()); }

int LiveBoard::MovableBolts() const {
  int n = 0;
  for (Bolt* b : Node::FindObjectsOfType<Bolt>()) n += !b->Locked;
  return n;
}

std::vector<LiveBoard::Move> LiveBoard::Moves() const {
  const std::vector<Vec2> free = FreeHoles();
  const std::vector<Bolt*> bolts = Node::FindObjectsOfType<Bolt>();
  std::vector<std::vector<Vec2>> planks;
  for (Bar* bar : PlanksUp()) planks.push_back(bar->FasteningPoints());
  std::vector<Move> moves;
  for (Bolt* bolt : bolts) {
    if (bolt->Locked) continue;
    const Vec2 from = Where(bolt->GetNode());
    bool frees = false;
    int fewest = 0;
    std::vector<const std::vector<Vec2>*> held;
    for (const std::vector<Vec2>& points : planks)
      if (Holds(from, points)) {
        held.push_back(&points);
        const int in = BoltsIn(points, bolts);
        frees = frees || in == 1;
        fewest = fewest == 0 ? in : std::min(fewest, in);
      }
    for (Vec2 to : free) {
      bool repins = false;
      for (const std::vector<Vec2>* points : held) repins = repins || Holds(to, *points);
      moves.push_back({from, to, frees, repins, held.empty(), fewest});
    }
  }
  return moves;
}

bool LiveBoard::LockDeadEnd() const { return LivePosition::LockShutForGood(); }

namespace {

// Planks are built as "Plank <index of the level file>".
size_t PlankIndex(const Bar* bar) {
  const std::string& name = bar->GetNode()->Name();
  return static_cast<size_t>(std::stoi(name.substr(name.find(' ') + 1)));
}

// Slower than this, a plank held by no bolt is lying on something rather than falling.
bool Still(const Bar* bar) {
  const auto* body = bar->GetNode()->GetComponent<engine::Rigidbody2D>();
  return !body || (body->LinearVelocity().Length() < LivePosition::kStillSpeed &&
                   std::fabs(body->AngularVelocity()) < LivePosition::kStillTurn);
}

}  // namespace

bool LiveBoard::AtRest() const {
  for (Bar* bar : PlanksUp())
    if (!Still(bar)) return false;
  return true;
}

DeadEndRule::Position LiveBoard::RulePosition() const { return LivePosition::Read(); }

std::optional<BoardModel::State> LiveBoard::ModelState(const BoardModel& model) const {
  constexpr float kAtRest = 0.05f;
  BoardModel::State state;
  state.holes.assign(static_cast<size_t>(model.HoleCount()), BoardModel::kEmpty);
  state.planks.assign(static_cast<size_t>(model.PlankCount()), BoardModel::Pose{BoardModel::Place::Down, 0, 0});
  const auto holeAt = [&](Vec2 at) {
    for (int h = 0; h < model.HoleCount(); ++h)
      if ((model.HoleAt(h) - at).Length() < BoardModel::kHoldRadius) return h;
    return -1;
  };
  const std::vector<Bolt*> bolts = Node::FindObjectsOfType<Bolt>();
  bool anyLocked = false;
  for (Bolt* b : bolts) {
    const int h = holeAt(Where(b->GetNode()));
    if (h < 0) return std::nullopt;
    state.holes[static_cast<size_t>(h)] = b->Locked ? BoardModel::kLockedBolt : BoardModel::kBolt;
    anyLocked = anyLocked || b->Locked;
  }
  for (BoardHole* h : Node::FindObjectsOfType<BoardHole>()) anyLocked = anyLocked || h->Locked;
  bool levelLocks = false;
  for (const LevelTemplate::Bolt& b : level_.bolts) levelLocks = levelLocks || b.locked;
  for (const LevelTemplate::Hole& h : level_.holes) levelLocks = levelLocks || h.locked;
  state.opened = levelLocks && !anyLocked;
  for (Bar* bar : PlanksUp()) {
    const size_t index = PlankIndex(bar);
    if (index >= state.planks.size()) return std::nullopt;
    const std::vector<Vec2> points = bar->FasteningPoints();
    int pivot = -1, pivotHole = -1;
    for (size_t i = 0; i < points.size() && pivot < 0; ++i)
      for (Bolt* b : bolts)
        if ((Where(b->GetNode()) - points[i]).Length() <= BoardModel::kHoldRadius) {
          pivot = static_cast<int>(i), pivotHole = holeAt(Where(b->GetNode()));
          break;
        }
    if (pivot < 0) {
      if (Still(bar)) return std::nullopt;  // lying on another plank
      continue;                             // on its way down
    }
    const LevelTemplate::Plank& p = level_.planks[index];
    const bool atRest = (Where(bar->GetNode()) - (p.start + p.end) * 0.5f).Length() < kAtRest;
    state.planks[index] = atRest ? BoardModel::Pose{}
                                 : BoardModel::Pose{BoardModel::Place::Hanging, static_cast<std::int8_t>(pivot),
                                                    static_cast<std::int16_t>(pivotHole)};
  }
  return state;
}

WinSearch::Judgement LiveBoard::DeadEnd(const BoardModel& model) const {
  // A plank on its way down may yet touch a key or make room, which the model, having it down
  // already, cannot tell: the rule reads it as no dead end.
  const DeadEndRule::Position position = RulePosition();
  for (const DeadEndRule::Plank& p : position.planksUp)
    if (p.bolts == 0 && !p.liesOnAnother) return {DeadEndRule::Verdict::Open, false};
  if (const std::optional<BoardModel::State> state = ModelState(model)) {
    const WinSearch::Judgement judged = WinSearch::DeadEnd(model, *state, WinSearch::kDeadEndStates);
    if (judged.bySearch) return judged;
  }
  return {DeadEndRule::Judge(position), false};
}
