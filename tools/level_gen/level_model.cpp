/*
 * Plays a level as pure bookkeeping, without physics. The constructor turns positions into tables
 * of hole and plank indices, and the rules then work on those tables and a small State that each
 * game owns. Play repeats one cycle: list the moves, let the player narrow them, apply one and see
 * which planks fell. The model itself does not change after construction, so games are independent
 * and a seed repeats its game exactly.
 */
#include "tools/level_gen/level_model.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr float kSame = 0.01f;
// A board hole reads covered when wood lies within the cover circle of it.
constexpr float kCoverReach = LevelTemplate::kPlankWidth / 2 + 0.4f;
// A falling plank's wood reaches a key trigger this far to either side of its span.
constexpr float kKeyReach = LevelTemplate::kPlankWidth / 2 + 0.45f;

// Clamping t keeps the nearest point on the segment: from (5, 1) to the segment (0, 0)-(4, 0), t
// is 1.25, becomes 1, and the distance is measured to (4, 0). A segment of no length counts as its
// start point.
float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  const float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).Length();
}

// Treats the fall as straight down: the key must lie below the plank's higher end and within its
// widened span.
bool PassesKey(const LevelTemplate::Plank& p, engine::Vec2 key) {
  const float left = std::min(p.start.x, p.end.x), right = std::max(p.start.x, p.end.x);
  const float top = std::max(p.start.y, p.end.y);
  return key.x > left - kKeyReach && key.x < right + kKeyReach && key.y < top;
}

// The raw output of mt19937 is the same everywhere, unlike the standard distributions.
int Below(std::mt19937& dice, size_t n) { return n <= 1 ? 0 : static_cast<int>(dice() % n); }

}  // namespace

LevelModel::LevelModel(const LevelTemplate& level) : level_(level) {
  const size_t holes = level.holes.size();
  plankAt_.resize(holes);
  for (size_t p = 0; p < level.planks.size(); ++p) {
    const LevelTemplate::Plank& plank = level.planks[p];
    std::vector<bool> covers(holes, false);
    for (size_t h = 0; h < holes; ++h) {
      const engine::Vec2 at = level.holes[h].at;
      // This is also true for holes under the plank's own fastening points; Covered makes the
      // exception for those.
      covers[h] = SegmentDistance(at, plank.start, plank.end) < kCoverReach;
      for (engine::Vec2 point : plank.holes)
        if ((point - at).Length() < kSame) plankAt_[h].push_back(static_cast<int>(p));
    }
    covers_.push_back(covers);
    bool key = false;
    for (const LevelTemplate::Key& k : level.keys) key |= PassesKey(plank, k.at);
    keyPlank_.push_back(key);
  }
  for (const LevelTemplate::Bolt& b : level.bolts) {
    // A bolt that sits in no board hole keeps -1: it holds no plank and Movable refuses it.
    int at = -1;
    for (size_t h = 0; h < holes; ++h)
      if ((level.holes[h].at - b.at).Length() < kSame) at = static_cast<int>(h);
    boltStart_.push_back(at);
  }
}

LevelModel::State LevelModel::Start() const {
  State s;
  s.boltHole = boltStart_;
  s.cameFrom.assign(boltStart_.size(), -1);
  s.up.assign(level_.planks.size(), true);
  // A level without locks starts unlocked, so LocksStuck cannot end its games.
  s.unlocked = LockedPieces() == 0;
  return s;
}

// The hole must be a real index; callers rule out -1 first.
bool LevelModel::PlankHolds(int plank, int hole) const {
  return std::count(plankAt_[hole].begin(), plankAt_[hole].end(), plank) > 0;
}

bool LevelModel::Covered(const State& s, int hole) const {
  for (size_t p = 0; p < s.up.size(); ++p)
    if (s.up[p] && covers_[p][hole] && !PlankHolds(static_cast<int>(p), hole)) return true;
  return false;
}

// Reward holes stay out of play for both players, even once the locks are open.
bool LevelModel::Free(const State& s, int hole) const {
  const LevelTemplate::Hole& h = level_.holes[hole];
  if (h.reward || (h.locked && !s.unlocked)) return false;
  if (std::count(s.boltHole.begin(), s.boltHole.end(), hole) > 0) return false;
  return !Covered(s, hole);
}

bool LevelModel::Movable(const State& s, int bolt) const {
  return s.boltHole[bolt] >= 0 && (s.unlocked || !level_.bolts[bolt].locked);
}

// Each movable bolt pairs with each free hole, so 6 bolts and 4 places make 24 moves. A bolt's
// present hole is occupied and so is not offered.
std::vector<LevelModel::Move> LevelModel::Moves(const State& s) const {
  std::vector<int> free;
  for (size_t h = 0; h < level_.holes.size(); ++h)
    if (Free(s, static_cast<int>(h))) free.push_back(static_cast<int>(h));
  std::vector<Move> moves;
  for (size_t b = 0; b < s.boltHole.size(); ++b)
    if (Movable(s, static_cast<int>(b)))
      for (int h : free) moves.push_back({static_cast<int>(b), h});
  return moves;
}

// Expects a move from Moves and does not check it again. The old hole has to be saved before it is
// overwritten, as Repins relies on it.
int LevelModel::Apply(State& s, Move m) const {
  s.cameFrom[m.bolt] = s.boltHole[m.bolt];
  s.boltHole[m.bolt] = m.hole;
  int fell = 0;
  // One pass is enough: a falling plank moves no bolt, so it cannot bring down another.
  for (size_t p = 0; p < s.up.size(); ++p) {
    if (!s.up[p]) continue;
    bool held = false;
    for (int h : s.boltHole) held |= h >= 0 && PlankHolds(static_cast<int>(p), h);
    if (held) continue;
    s.up[p] = false;
    s.unlocked |= keyPlank_[p];
    ++fell;
  }
  return fell;
}

// Looking at the previous hole as well stops a bolt from being parked elsewhere and then put
// straight back. The memory is one move deep: after a second move the first plank is forgotten.
bool LevelModel::Repins(const State& s, Move m) const {
  for (int from : {s.boltHole[m.bolt], s.cameFrom[m.bolt]}) {
    if (from < 0) continue;
    for (int p : plankAt_[from])
      if (s.up[p] && PlankHolds(p, m.hole)) return true;
  }
  return false;
}

bool LevelModel::Won(const State& s) const { return std::count(s.up.begin(), s.up.end(), true) == 0; }

// Only the fall of a key plank opens locks, so once none of those is up they stay shut.
bool LevelModel::LocksStuck(const State& s) const {
  if (s.unlocked) return false;
  for (size_t p = 0; p < s.up.size(); ++p)
    if (s.up[p] && keyPlank_[p]) return false;
  return true;
}

int LevelModel::FreePlacesAtStart() const {
  const State s = Start();
  int n = 0;
  for (size_t h = 0; h < level_.holes.size(); ++h) n += Free(s, static_cast<int>(h));
  return n;
}

int LevelModel::OpeningMoves() const { return static_cast<int>(Moves(Start()).size()); }

// Such a bolt pins two or more planks at once, and none of them can fall before it moves.
int LevelModel::SharedBolts() const {
  int n = 0;
  for (int h : boltStart_) n += h >= 0 && plankAt_[h].size() >= 2;
  return n;
}

int LevelModel::LockedPieces() const {
  int n = 0;
  for (const LevelTemplate::Bolt& b : level_.bolts) n += b.locked;
  for (const LevelTemplate::Hole& h : level_.holes) n += h.locked;
  return n;
}

bool LevelModel::Symmetric() const {
  // Flips x about zero. Planks may match with their ends swapped, and a piece on the centre line
  // can match itself.
  auto mirrored = [](engine::Vec2 a, engine::Vec2 b) { return (engine::Vec2{-a.x, a.y} - b).Length() < kSame; };
  for (const LevelTemplate::Plank& p : level_.planks) {
    bool found = false;
    for (const LevelTemplate::Plank& q : level_.planks)
      found |= p.layer == q.layer && ((mirrored(p.start, q.start) && mirrored(p.end, q.end)) ||
                                      (mirrored(p.start, q.end) && mirrored(p.end, q.start)));
    if (!found) return false;
  }
  for (const LevelTemplate::Hole& h : level_.holes) {
    bool found = false;
    for (const LevelTemplate::Hole& g : level_.holes)
      found |= mirrored(h.at, g.at) && h.locked == g.locked && h.reward == g.reward;
    if (!found) return false;
  }
  return true;
}

LevelModel::Game LevelModel::Play(Player player, std::uint32_t seed, int maxMoves) const {
  std::mt19937 dice(seed);
  State s = Start();
  Game game;
  while (game.moves < maxMoves) {
    // The win is tested before the moves, so a cleared board is not taken for a dead end.
    if (Won(s)) return game.won = true, game;
    std::vector<Move> moves = Moves(s);
    if (player == Player::Careful) {
      // Never back into a plank the bolt holds; a move that frees a plank first.
      std::vector<Move> fair, freeing;
      for (Move m : moves) {
        if (Repins(s, m)) continue;
        fair.push_back(m);
        // The move is tried on a copy, leaving the real state alone until one is picked.
        State next = s;
        if (Apply(next, m) > 0) freeing.push_back(m);
      }
      moves = freeing.empty() ? fair : freeing;
    }
    // For the careful player an empty list can also mean that just repinning moves are left.
    if (moves.empty() || LocksStuck(s)) return game.deadEnd = true, game;
    Apply(s, moves[Below(dice, moves.size())]);
    ++game.moves;
  }
  // Catches a win on the very last move allowed, which the loop no longer sees.
  game.won = Won(s);
  return game;
}
