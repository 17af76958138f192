#pragma once
#include <string>
#include <vector>

#include "engine/core/math_types.h"
#include "game/level_template.h"

// Whether a level can be won, decided before it is shared: the shortest way through its logical
// model (A*, counting the bolts still in planks as the moves that remain at least) as taps that
// replay on the board, or the reason none exists, read from where the search ends.
class WinProof {
 public:
  enum class Verdict { Winnable, NotWinnable, Undecided };
  struct Result {
    Verdict verdict = Verdict::Undecided;
    std::string reason;              // why it is not winnable, or could not be decided
    std::vector<engine::Vec2> taps;  // the proof: a bolt, then where it goes, move after move
    int states = 0;                  // positions the search opened
  };

  static Result Check(const LevelTemplate& level) { return Check(level, kMostStates); }
  static Result Check(const LevelTemplate& level, int mostStates);
  // The proof as a play script: each move's two taps, then the board left to come to rest.
  static std::string Script(const Result& result);
  // A short line for the player: "winnable in 7 moves", "not winnable: ...".
  static std::string Line(const Result& result);

  // Enough for every committed level and far more than a board of twenty planks on the lattice
  // needs; a search this long takes a second or two.
  static constexpr int kMostStates = 200000;
};
