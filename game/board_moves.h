#pragma once
#include <vector>

#include "engine/core/object.h"

class Bolt;
class BoardHole;
class GameManager;

// What the player can still do to the board, counted from the pieces as they are now: the bolt
// moves the hole rule would allow, the reward holes a video would open for a bolt, and the tools
// the player has or can pay for with coins that would act on something.
class BoardMoves {
 public:
  int boltMoves = 0;    // an unlocked bolt into a hole that takes it, one for each such pair
  int rewardHoles = 0;  // free reward holes, while an unlocked bolt could go into them
  int tools = 0;        // counted only at a dead end, where they are all that is left

  static BoardMoves Count(const std::vector<engine::Ref<Bolt>>& bolts, const std::vector<engine::Ref<BoardHole>>& holes,
                          const GameManager& gm);

  // No bolt can go anywhere, now or after a video: only a tool or a restart changes the board.
  bool DeadEnd() const { return boltMoves == 0 && rewardHoles == 0; }

  // The tools the player has or can pay for that would act on some bolt.
  static int UsableTools(const std::vector<engine::Ref<Bolt>>& bolts, const GameManager& gm);

 private:
  // Whether a bomb on some plank would blast a bolt out of it.
  static bool AnyPlankWithAnUnlockedBolt(const GameManager& gm);
};
