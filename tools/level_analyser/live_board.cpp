/*
 * Answers questions about the running board by reading the game's own objects afresh on each call,
 * so the results follow the board as it changes. Bolts are not linked to planks here: a bolt
 * counts as holding a plank when it lies close enough to one of the plank's fastening points.
 * Moves and LockDeadEnd both build on that distance test, and the latter adds the capsule geometry
 * to judge where a plank could fall.
 */
#include "tools/level_analyser/live_board.h"

#include <cmath>
#include <string>

#include "engine/core/node.h"
#include "game/bar.h"
#include "game/board_hole.h"
#include "game/bolt.h"
#include "game/game_manager.h"
#include "tools/level_analyser/board_model.h"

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

std::vector<Vec2> ActiveKeys() {
  std::vector<Vec2> keys;
  if (!GameManager::instance || !GameManager::instance->_level) return keys;
  Node* level = GameManager::instance->_level.Get();
  // Looks only at direct children of the level node, and skips keys that are inactive.
  for (int i = 0; i < level->ChildCount(); ++i)
    if (level->GetChild(i)->CompareTag("Key") && level->GetChild(i)->ActiveInHierarchy()) keys.push_back(Where(level->GetChild(i)));
  return keys;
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
  // Filled completely before the loop below, which keeps pointers to its elements; adding to it
  // later could leave them dangling.
  std::vector<std::vector<Vec2>> planks;
  for (Bar* bar : PlanksUp()) planks.push_back(bar->FasteningPoints());
  std::vector<Move> moves;
  for (Bolt* bolt : bolts) {
    if (bolt->Locked) continue;
    const Vec2 from = Where(bolt->GetNode());
    bool frees = false;
    std::vector<const std::vector<Vec2>*> held;
    for (const std::vector<Vec2>& points : planks)
      if (Holds(from, points)) {
        held.push_back(&points);
        // One bolt in the plank means it is this one, so taking it out lets the plank go. With two
        // bolts the plank still hangs on the other, and the move does not free it.
        frees = frees || BoltsIn(points, bolts) == 1;
      }
    for (Vec2 to : free) {
      bool repins = false;
      // Compares the target with all planks this bolt holds now, so going back into any one of
      // them is enough.
      for (const std::vector<Vec2>* points : held) repins = repins || Holds(to, *points);
      moves.push_back({from, to, frees, repins});
    }
  }
  return moves;
}

PlankCapsule LiveBoard::Capsule(Bar* bar) const {
  // Planks are built as "Plank <index of the level file>".
  const std::string& name = bar->GetNode()->Name();
  // "Plank 12" gives index 12. A name without a number makes stoi throw, and an index beyond the
  // template's planks makes at() throw.
  const size_t index = static_cast<size_t>(std::stoi(name.substr(name.find(' ') + 1)));
  const LevelTemplate::Plank& p = level_.planks.at(index);
  const float angle = bar->GetNode()->EulerAngles().z * engine::kDegToRad;
  // Position and direction come from the live plank, but its length comes from the template: ends
  // at (0,0) and (4,0) give a half length of 2, however the plank is turned now.
  return {Where(bar->GetNode()), {std::cos(angle), std::sin(angle)}, (p.end - p.start).Length() / 2};
}

bool LiveBoard::CanReachKey(Bar* bar, const std::vector<Vec2>& keys) const {
  const PlankCapsule now = Capsule(bar);
  const std::vector<Vec2> points = bar->FasteningPoints();
  // With no bolt left the plank can only drop from where it is. Otherwise it may end up hanging
  // from any of its points, so each is tried as the pivot.
  const bool falling = BoltsIn(points, Node::FindObjectsOfType<Bolt>()) == 0;
  for (Vec2 key : keys) {
    if (falling && now.DropTouches(key, BoardModel::kKeyRadius)) return true;
    if (falling) continue;
    for (Vec2 pivot : points)
      if (now.FallFromTouches(pivot, key, BoardModel::kKeyRadius)) return true;
  }
  return false;
}

bool LiveBoard::LockDeadEnd() const {
  const std::vector<Bolt*> bolts = Node::FindObjectsOfType<Bolt>();
  const std::vector<Bar*> planks = PlanksUp();
  std::vector<bool> pinnedByLock(planks.size(), false);
  bool anyPinned = false;
  for (size_t i = 0; i < planks.size(); ++i) {
    const std::vector<Vec2> points = planks[i]->FasteningPoints();
    for (Bolt* b : bolts)
      if (b->Locked && Holds(Where(b->GetNode()), points)) pinnedByLock[i] = anyPinned = true;
  }
  // Locked bolts that hold no plank do not block the board, so this is not a dead end even when no
  // key is left.
  if (!anyPinned) return false;
  const std::vector<Vec2> keys = ActiveKeys();
  for (size_t i = 0; i < planks.size(); ++i)
    if (!pinnedByLock[i] && CanReachKey(planks[i], keys)) return false;
  return true;
}
