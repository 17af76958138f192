#pragma once
#include <string>
#include <vector>

#include "tools/level_gen/level_writer.h"

class GameSession;
class Bar;

// Finds a way through a level by playing it in the real game, one plank at a time: the first plank
// in the policy's order whose bolts are all open and for which enough free holes exist loses its
// bolts, the solver settling (a script's "settle") after every move, so each next move is planned
// on a still board. A plank caught on a bolt below is left
// there until that bolt moves; one still lying on a bolt when nothing else can move fails the run. Every move is
// checked in the game before the next, so the plan it answers is a record of a won game.
class LevelSolver {
 public:
  struct Result {
    bool solved = false;
    std::string why;  // when not solved
    std::vector<LevelWriter::Step> plan;
  };

  // Top-down parks bolts in the holes the upper planks leave, out of the way of the planks below;
  // bottom-up clears the way for the planks above; fewest-bolts-first spends the scarce free
  // holes on the planks that need the fewest of them (the highest first among equals), so a board
  // with only a couple of spare holes opens up. Boards differ in which one works.
  enum class Policy { HighestFirst, LowestFirst, FewestBoltsFirst };

  static Result Solve(GameSession& game, Policy policy);

  // The plan waits in steps of this many frames (half a second), so a script's "wait" says it
  // exactly.
  static constexpr int kWaitChunk = 30;
  // How long the solver watches a plank fall before it goes on; a plank from the top of the
  // board reaches the wall in about two seconds.
  static constexpr int kFallChunks = 6;
  static constexpr int kMaxRounds = 60;
};
