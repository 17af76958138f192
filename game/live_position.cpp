#include "game/live_position.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/physics/rigidbody2d.h"
#include "game/bar.h"
#include "game/board_hole.h"
#include "game/bolt.h"
#include "game/bolt_hold.h"
#include "game/game_manager.h"
#include "game/level_builder.h"

using engine::Node;
using engine::Vec2;

namespace {

bool Holds(Vec2 bolt, const std::vector<Vec2>& points) {
  for (Vec2 p : points)
    if ((bolt - p).Length() <= BoltHold::kHoldRadius) return true;
  return false;
}

int BoltsIn(const std::vector<Vec2>& points, const std::vector<Bolt*>& bolts) {
  int n = 0;
  for (const Bolt* b : bolts) n += Holds(b->GetNode()->Position().xy(), points);
  return n;
}

}  // namespace

std::vector<Bar*> LivePosition::PlanksUp() {
  std::vector<Bar*> bars;
  if (!GameManager::instance) return bars;
  for (const engine::Ref<Bar>& bar : GameManager::instance->bars)
    if (bar && bar->screwed) bars.push_back(bar.Get());
  return bars;
}

std::vector<Vec2> LivePosition::FreeHoles() {
  std::vector<Vec2> free;
  for (BoardHole* h : Node::FindObjectsOfType<BoardHole>())
    if (h->AcceptsBolt()) free.push_back(h->GetNode()->Position().xy());
  return free;
}

std::vector<Bolt*> LivePosition::BoltsOnBoard() {
  std::vector<Bolt*> bolts;
  // A bolt the screw tool or a bomb has just taken stays in the scene until the frame ends.
  for (Bolt* b : Node::FindObjectsOfType<Bolt>())
    if (!b->GetNode()->IsBeingDestroyed()) bolts.push_back(b);
  return bolts;
}

std::vector<Vec2> LivePosition::KeysLeft() {
  std::vector<Vec2> keys;
  if (!GameManager::instance || !GameManager::instance->_level) return keys;
  const Node* level = GameManager::instance->_level.Get();
  for (int i = 0; i < level->ChildCount(); ++i) {
    const Node* child = level->GetChild(i);
    if (child->CompareTag("Key") && child->ActiveInHierarchy()) keys.push_back(child->Position().xy());
  }
  return keys;
}

bool LivePosition::LiesStill(const Bar& bar) {
  const auto* body = bar.GetNode()->GetComponent<engine::Rigidbody2D>();
  return !body || (body->LinearVelocity().Length() < kStillSpeed && std::fabs(body->AngularVelocity()) < kStillTurn);
}

PlankCapsule LivePosition::Capsule(const Bar& bar) {
  const float angle = bar.GetNode()->EulerAngles().z * engine::kDegToRad;
  return {bar.GetNode()->Position().xy(), {std::cos(angle), std::sin(angle)}, bar.halfLength};
}

bool LivePosition::CanReachKey(const Bar& bar, const std::vector<Vec2>& keys, const std::vector<Bolt*>& bolts) {
  const PlankCapsule now = Capsule(bar);
  const std::vector<Vec2> points = bar.FasteningPoints();
  const bool loose = BoltsIn(points, bolts) == 0;
  for (Vec2 key : keys) {
    if (loose) {
      if (now.DropTouches(key, LevelBuilder::kKeyRadius)) return true;
      continue;
    }
    for (Vec2 pivot : points)
      if (now.FallFromTouches(pivot, key, LevelBuilder::kKeyRadius)) return true;
  }
  return false;
}

bool LivePosition::LockShutForGood() {
  const std::vector<Bolt*> bolts = BoltsOnBoard();
  const std::vector<Bar*> planks = PlanksUp();
  std::vector<bool> pinnedByLock(planks.size(), false);
  bool anyPinned = false;
  for (size_t i = 0; i < planks.size(); ++i) {
    const std::vector<Vec2> points = planks[i]->FasteningPoints();
    for (const Bolt* b : bolts)
      if (b->Locked && Holds(b->GetNode()->Position().xy(), points)) pinnedByLock[i] = anyPinned = true;
  }
  if (!anyPinned) return false;
  const std::vector<Vec2> keys = KeysLeft();
  for (size_t i = 0; i < planks.size(); ++i)
    if (!pinnedByLock[i] && CanReachKey(*planks[i], keys, bolts)) return false;
  return true;
}

DeadEndRule::Position LivePosition::Read() {
  DeadEndRule::Position position;
  const std::vector<Bolt*> bolts = BoltsOnBoard();
  const std::vector<Vec2> free = FreeHoles();
  int unlocked = 0;
  for (const Bolt* b : bolts) unlocked += !b->Locked;
  position.legalMoves = unlocked * static_cast<int>(free.size());
  position.lockShutForGood = LockShutForGood();
  for (const Bar* bar : PlanksUp()) {
    const std::vector<Vec2> points = bar->FasteningPoints();
    DeadEndRule::Plank plank;
    for (const Bolt* b : bolts)
      if (Holds(b->GetNode()->Position().xy(), points)) ++plank.bolts, plank.lockedBolt = plank.lockedBolt || b->Locked;
    plank.liesOnAnother = plank.bolts == 0 && LiesStill(*bar);
    for (Vec2 f : free) plank.room += !Holds(f, points);
    position.planksUp.push_back(plank);
  }
  return position;
}
