#pragma once
#include <vector>

#include "engine/core/math_types.h"
#include "game/level_template.h"
#include "tools/level_analyser/plank_capsule.h"

class Bar;
class Bolt;

// The board of the level the game is running, read the way a player sees it: which bolts can be
// picked up, which holes the cover test reads free, and whether a lock can still open.
class LiveBoard {
 public:
  struct Move {
    engine::Vec2 from, to;
    bool freesPlank = false;  // takes the last bolt out of a plank
    bool repins = false;      // goes back into a plank the bolt is taken from
  };

  explicit LiveBoard(const LevelTemplate& level) : level_(level) {}

  // Every unlocked bolt to every free hole.
  std::vector<Move> Moves() const;
  int FreePlaces() const;
  int MovableBolts() const;
  // A locked bolt still holds a plank, and nothing left can fall onto a key: no key is left, or
  // every plank that could reach one is itself held by a locked bolt, or none of the ways a plank
  // can still come down (off any of its holes, or straight from where it is) passes over a key.
  bool LockDeadEnd() const;

 private:
  std::vector<engine::Vec2> FreeHoles() const;
  std::vector<Bar*> PlanksUp() const;
  PlankCapsule Capsule(Bar* bar) const;
  bool CanReachKey(Bar* bar, const std::vector<engine::Vec2>& keys) const;

  const LevelTemplate& level_;
};
