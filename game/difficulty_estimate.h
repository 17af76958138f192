#pragma once
#include <cstdint>
#include <string>

#include "game/level_template.h"
#include "game/logic_board.h"

// How hard a board is, as the share of seeded games two model players win on its logical
// model: a random player (any bolt to any free hole) and a careful one (never a bolt back into
// the plank it holds, and a move that brings a plank down whenever there is one). Played one
// game at a time, so that a worker thread can report its progress, or a page without threads
// can spread the games over its frames.
class DifficultyEstimate {
 public:
  struct Figure {
    int games = 0;  // per player
    int randomWins = 0;
    int carefulWins = 0;
    int RandomPercent() const { return games ? randomWins * 100 / games : 0; }
    int CarefulPercent() const { return games ? carefulWins * 100 / games : 0; }
    // "hard: a random player wins 12%, a careful one 64%".
    std::string Line() const;
  };

  explicit DifficultyEstimate(const LevelTemplate& level, int gamesPerPlayer = kGames);

  // Plays the next game; false once every game is played.
  bool PlayNext();
  // From 0 to 1.
  float Progress() const;
  bool Done() const { return played_ >= 2 * games_; }
  const Figure& Result() const { return figure_; }

  static constexpr int kGames = 200;
  // One move a second on the level's clock.
  static constexpr int kMostMoves = 90;

 private:
  bool Play(bool careful, std::uint32_t seed) const;

  LogicBoard board_;
  int games_;
  int played_ = 0;
  Figure figure_;
};
