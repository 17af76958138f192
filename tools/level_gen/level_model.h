#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math_types.h"
#include "game/level_template.h"

// A level reduced to its logic, for quick figures before the slow proof in the real game: which
// board hole each bolt is in, which planks are up, whether the locks are open. A plank comes
// down the moment no bolt is left in it; a board hole is a free place when no bolt is in it and
// no plank still up lies over it, unless it shows through an empty hole of that plank. Swings,
// planks resting on each other and keys a plank brushes on its way are left out: the proof in
// the game decides those.
class LevelModel {
 public:
  explicit LevelModel(const LevelTemplate& level);

  enum class Player { Random, Careful };
  struct Game {
    bool won = false;
    bool deadEnd = false;  // no legal move left, or locks that can no longer open
    int moves = 0;
  };

  // What the board offers before the first move.
  int FreePlacesAtStart() const;
  int OpeningMoves() const;
  int SharedBolts() const;
  int LockedPieces() const;
  // Mirror-symmetric about the board's centre line, pieces and locks alike.
  bool Symmetric() const;

  // One game of `player`, seeded, with at most `maxMoves` moves (one a second on the clock).
  Game Play(Player player, std::uint32_t seed, int maxMoves) const;

 private:
  struct State {
    std::vector<int> boltHole;  // board hole of each bolt
    std::vector<int> cameFrom;  // the hole each bolt was last taken out of, or -1
    std::vector<bool> up;       // per plank
    bool unlocked = false;
  };
  struct Move {
    int bolt, hole;
  };

  State Start() const;
  bool Covered(const State& s, int hole) const;
  bool Free(const State& s, int hole) const;
  bool Movable(const State& s, int bolt) const;
  std::vector<Move> Moves(const State& s) const;
  // Moves the bolt and lets every plank left without a bolt come down; answers how many fell.
  int Apply(State& s, Move m) const;
  bool PlankHolds(int plank, int hole) const;
  // The move puts its bolt back into a plank still up that it is in or was last taken from.
  bool Repins(const State& s, Move m) const;
  bool Won(const State& s) const;
  bool LocksStuck(const State& s) const;

  LevelTemplate level_;
  std::vector<int> boltStart_;             // board hole of each bolt at the start
  std::vector<std::vector<int>> plankAt_;  // planks with a fastening point over each board hole
  std::vector<std::vector<bool>> covers_;  // [plank][hole]: its wood lies over the hole
  std::vector<bool> keyPlank_;             // its fall passes a key
};
