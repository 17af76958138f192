#pragma once
#include <optional>
#include <vector>

#include "engine/core/math_types.h"
#include "game/level_template.h"
#include "game/dead_end_rule.h"
#include "tools/level_analyser/board_model.h"
#include "game/plank_capsule.h"
#include "tools/level_analyser/win_search.h"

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
    bool parked = false;      // the bolt holds no plank
    int plankBolts = 0;       // bolts in the emptiest plank the bolt holds; 0 when parked
  };

  explicit LiveBoard(const LevelTemplate& level) : level_(level) {}

  // Every unlocked bolt to every free hole.
  std::vector<Move> Moves() const;
  int FreePlaces() const;
  int MovableBolts() const;
  // A locked bolt still holds a plank and nothing left can fall onto a key, as the game reads it
  // (`LivePosition::LockShutForGood`).
  bool LockDeadEnd() const;

  // No plank still on the board is moving: what a move does next can be read from the board.
  bool AtRest() const;
  // The board as the game's dead-end rule reads it (`LivePosition::Read`).
  DeadEndRule::Position RulePosition() const;
  // The board as a state of the level's logical model; none while a plank lies loose on another
  // (the model has no such pose) or a bolt is between holes.
  std::optional<BoardModel::State> ModelState(const BoardModel& model) const;
  // Whether any plank can still come down: by a search of the model where the board maps onto
  // it and is small enough, by the rule otherwise.
  WinSearch::Judgement DeadEnd(const BoardModel& model) const;

 private:
  std::vector<engine::Vec2> FreeHoles() const;
  std::vector<Bar*> PlanksUp() const;

  const LevelTemplate& level_;
};
