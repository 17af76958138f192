#pragma once
#include <vector>

#include "engine/core/math_types.h"
#include "game/dead_end_rule.h"
#include "game/plank_capsule.h"

class Bar;
class Bolt;

// The board of the running level as the dead-end rule reads it: the planks still up, the bolts
// in each and whether one is locked, whether a plank held by nothing lies still on another, the
// free places outside each plank's own holes, the legal moves, and whether a lock is shut for
// good. Meant for a board at rest: a plank still on its way somewhere is read where it is, not
// where it is going.
class LivePosition {
 public:
  static DeadEndRule::Position Read();
  // A locked bolt still holds a plank, and nothing left can fall onto a key: no key is left, or
  // every plank that could reach one is itself held by a locked bolt, or none of the ways a plank
  // can still come down (off any of its holes, or straight from where it is) passes over a key.
  static bool LockShutForGood();
  // Where the plank's wood is now.
  static PlankCapsule Capsule(const Bar& bar);

  // Slower than these, a plank held by no bolt is lying on something rather than falling.
  static constexpr float kStillSpeed = 0.05f;
  static constexpr float kStillTurn = 2.0f;  // degrees a second

 private:
  static std::vector<Bar*> PlanksUp();
  // Board holes a bolt may be put in now: not covered, not locked, not a reward hole.
  static std::vector<engine::Vec2> FreeHoles();
  static std::vector<Bolt*> BoltsOnBoard();
  static std::vector<engine::Vec2> KeysLeft();
  static bool LiesStill(const Bar& bar);
  static bool CanReachKey(const Bar& bar, const std::vector<engine::Vec2>& keys, const std::vector<Bolt*>& bolts);
};
