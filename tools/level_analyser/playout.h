#pragma once
#include <cstdint>

#include "game/level_template.h"

class GameSession;

// One seeded game of a level in the real game, headless, at about one move a second, by a
// player who picks among the legal moves: the random player any unlocked bolt to any free hole,
// uniformly; the careful player never puts a bolt back into a plank it is taken from and takes
// a plank's last bolt whenever it can. A game ends won, out of time, or at a dead end.
class Playout {
 public:
  enum class Player { Random, Careful };
  enum class End { Won, TimeUp, NoMove, Lock };
  struct Outcome {
    End end = End::TimeUp;
    float secondsUsed = 0;  // of the countdown, when won
    int moves = 0;
  };

  static Outcome Play(GameSession& game, const LevelTemplate& level, Player player, std::uint64_t seed);
  // A seed of its own for every game: the same numbers give the same game on every build.
  static std::uint64_t GameSeed(std::uint64_t seed, int level, Player player, int game);

  static constexpr int kMoveFrames = 60;
  // With no legal move this long, nothing that is still falling is going to make room.
  static constexpr int kStuckFrames = 180;
};
