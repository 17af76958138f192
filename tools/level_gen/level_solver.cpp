#include "tools/level_gen/level_solver.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/node.h"
#include "game/bar.h"
#include "game/board_hole.h"
#include "game/bolt.h"
#include "game/game_manager.h"
#include "game/plank_tip.h"
#include "tools/level_gen/drop_column.h"
#include "tools/level_gen/game_session.h"

using engine::Node;
using engine::Vec2;

namespace {

// A bolt is in a fastening point when it sits this close (the game's own bomb test).
constexpr float kInPoint = 0.1f;

Vec2 Where(Node* node) {
  const engine::Vec3 p = node->Position();
  return {p.x, p.y};
}

bool Near(Vec2 a, const std::vector<Vec2>& points) {
  for (Vec2 p : points)
    if ((a - p).Length() < kInPoint) return true;
  return false;
}

std::vector<Bar*> RemainingPlanks() {
  std::vector<Bar*> bars;
  for (const engine::Ref<Bar>& bar : GameManager::instance->bars)
    if (bar && bar->screwed) bars.push_back(bar.Get());
  return bars;
}

float Top(Bar* bar) {
  float top = -1e9f;
  for (Vec2 p : bar->FasteningPoints()) top = std::max(top, p.y);
  return top;
}

// The bolts in the plank's fastening points, in the plank's own order.
std::vector<Bolt*> HoldingBolts(Bar* bar) {
  std::vector<Bolt*> holding;
  const std::vector<Bolt*> bolts = Node::FindObjectsOfType<Bolt>();
  for (Vec2 point : bar->FasteningPoints())
    for (Bolt* b : bolts)
      if ((Where(b->GetNode()) - point).Length() < kInPoint) holding.push_back(b);
  return holding;
}

// Free holes a bolt of `bar` may go to, best first. Never a reward hole (the desktop grants no
// videos), never a fastening point of a plank still up (that would pin it again), and high holes
// before low ones, since a bolt low down may catch a falling plank.
std::vector<BoardHole*> Targets(Bar* bar) {
  std::vector<Vec2> pinned;
  for (Bar* b : RemainingPlanks())
    for (Vec2 p : b->FasteningPoints()) pinned.push_back(p);
  std::vector<Vec2> own = bar->FasteningPoints();
  float left = 1e9f, right = -1e9f;
  for (Vec2 p : own) left = std::min(left, p.x), right = std::max(right, p.x);
  const float top = Top(bar);
  auto score = [&](BoardHole* h) {
    const Vec2 at = Where(h->GetNode());
    const bool underPlank = at.y < top + 0.5f && at.x > left - 1.0f && at.x < right + 1.0f;
    return at.y - (underPlank ? 100.0f : 0.0f);
  };
  std::vector<BoardHole*> holes;
  for (BoardHole* h : Node::FindObjectsOfType<BoardHole>())
    if (!h->Locked && !h->Reward && !h->checkIfCollidingWithBars() && !Near(Where(h->GetNode()), pinned))
      holes.push_back(h);
  std::stable_sort(holes.begin(), holes.end(), [&](BoardHole* a, BoardHole* b) { return score(a) > score(b); });
  return holes;
}

bool AnyLocked(const std::vector<Bolt*>& bolts) {
  for (Bolt* b : bolts)
    if (b->Locked) return true;
  return false;
}

// The next plank to take down: the first one in the policy's order that can be freed now.
Bar* NextPlank(LevelSolver::Policy policy) {
  std::vector<Bar*> bars = RemainingPlanks();
  const bool lowest = policy == LevelSolver::Policy::LowestFirst;
  std::stable_sort(bars.begin(), bars.end(),
                   [&](Bar* a, Bar* b) { return lowest ? Top(a) < Top(b) : Top(a) > Top(b); });
  if (policy == LevelSolver::Policy::FewestBoltsFirst)
    std::stable_sort(bars.begin(), bars.end(),
                     [](Bar* a, Bar* b) { return HoldingBolts(a).size() < HoldingBolts(b).size(); });
  for (Bar* bar : bars) {
    const std::vector<Bolt*> holding = HoldingBolts(bar);
    if (holding.empty() || AnyLocked(holding)) continue;
    if (Targets(bar).size() >= holding.size()) return bar;
  }
  return nullptr;
}

// Moves the last bolt to the end of the list: the one with the clearest column below it, among
// those the plank hangs from. Left on a bolt it stands over, the plank would tip and swing across
// the holes beside it while the last move is still to come.
std::vector<Bolt*> RemovalOrder(Bar* bar) {
  std::vector<Bolt*> holding = HoldingBolts(bar);
  std::vector<Vec2> pivots, others;
  for (Bolt* b : holding) pivots.push_back(Where(b->GetNode()));
  for (Bolt* b : Node::FindObjectsOfType<Bolt>())
    if (!Near(Where(b->GetNode()), pivots)) others.push_back(Where(b->GetNode()));
  std::vector<int> hanging;
  for (size_t i = 0; i < pivots.size(); ++i)
    if (!PlankTip::StandsOn(*bar, pivots[i])) hanging.push_back(static_cast<int>(i));
  if (hanging.empty())
    for (size_t i = 0; i < pivots.size(); ++i) hanging.push_back(static_cast<int>(i));
  std::vector<Vec2> places;
  for (int i : hanging) places.push_back(pivots[i]);
  const int last = hanging[ClearestDrop(places, others)];
  std::rotate(holding.begin() + last, holding.begin() + last + 1, holding.end());
  return holding;
}

class Run {
 public:
  Run(GameSession& game, LevelSolver::Policy policy) : game_(game), policy_(policy) {}

  LevelSolver::Result Go() {
    for (int n = 0; n < LevelSolver::kMaxRounds; ++n) {
      if (RemainingPlanks().empty()) return Finish();
      if (!AnyHeld()) {
        // What is left is falling, or lies on a bolt head with nothing left to move.
        if (++idle_ > LevelSolver::kFallChunks) return Fail("a plank came to rest on a bolt head");
        Wait(1);
        continue;
      }
      idle_ = 0;
      Bar* bar = NextPlank(policy_);
      if (!bar) return Fail("no plank can be freed: too few free holes, or its bolts are locked");
      if (!TakeDown(bar)) return result_;
    }
    return Fail("too many rounds");
  }

 private:
  bool AnyHeld() {
    for (Bar* bar : RemainingPlanks())
      if (!HoldingBolts(bar).empty()) return true;
    return false;
  }

  bool TakeDown(Bar* bar) {
    const engine::Ref<Bar> plank(bar);
    bool first = true;
    for (Bolt* bolt : RemovalOrder(bar)) {
      if (!plank) return Fail("a plank vanished"), false;
      const std::vector<BoardHole*> targets = Targets(plank.Get());
      if (targets.empty()) return Fail("a hole turned out covered during a move"), false;
      const Vec2 from = Where(bolt->GetNode()), to = Where(targets.front()->GetNode());
      Tap(from, first ? "free " + plank->GetNode()->Name() : "");
      Tap(to, "");
      first = false;
      if ((Where(bolt->GetNode()) - to).Length() > kInPoint) return Fail("a bolt did not move"), false;
      // The next move is planned on a still board, so a player's pause changes nothing it meets.
      if (!Settle()) return Fail("the board never came to rest"), false;
    }
    // Down and gone, or resting on another plank's bolt: it falls once that bolt moves, later.
    return true;
  }

  LevelSolver::Result Finish() {
    // The win is noticed on the next frame; the wait also shows the last plank leaving.
    Wait(2);
    const PlayScript::Summary summary = game_.Observe();
    if (summary.state != "won") return Fail("all planks off but the level reads " + summary.state);
    result_.solved = true;
    return result_;
  }

  void Tap(Vec2 at, const std::string& comment) {
    game_.Tap(at);
    result_.plan.push_back({true, at, 0, comment});
  }

  bool Settle() {
    const bool still = game_.Settle();
    LevelWriter::Step step;
    step.isTap = false;
    step.settle = true;
    result_.plan.push_back(step);
    return still;
  }

  void Wait(int chunks) {
    game_.Frames(chunks * LevelSolver::kWaitChunk);
    // Consecutive waits merge into one line.
    if (!result_.plan.empty() && !result_.plan.back().isTap && !result_.plan.back().settle) {
      result_.plan.back().frames += chunks * LevelSolver::kWaitChunk;
    } else {
      result_.plan.push_back({false, {}, chunks * LevelSolver::kWaitChunk, ""});
    }
  }

  LevelSolver::Result Fail(const std::string& why) {
    result_.solved = false;
    result_.why = why;
    return result_;
  }

  GameSession& game_;
  LevelSolver::Policy policy_;
  LevelSolver::Result result_;
  int idle_ = 0;
};

}  // namespace

LevelSolver::Result LevelSolver::Solve(GameSession& game, Policy policy) {
  if (!GameManager::instance) return {false, "the level did not start", {}};
  return Run(game, policy).Go();
}
