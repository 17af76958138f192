#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/level_template.h"

class GameSession;

// One seeded game of a level in the real game, headless, at about one move a second (the
// lookahead player one every 1.5 s), by a
// player who picks among the legal moves. A game ends won, out of time, or at a dead end.
//
// - random: any unlocked bolt to any free hole, uniformly;
// - careful: never puts a bolt back into a plank it is taken from and takes a plank's last bolt
//   whenever it can (parked bolts it moves like any other);
// - habit: the careful player with two plain habits: it leaves parked bolts alone, and works on
//   the plank with the fewest bolts left, freeing moves first;
// - lookahead: the habit player's candidates, each played for a moment in a copy of the game
//   (a fresh game replaying the moves so far); it avoids a move after which no plank can come
//   down, then takes the one leaving the fewest planks, then the most free places;
// - solver: follows the shortest win the logical model finds from the board as it stands, and
//   plans again whenever the board turns out otherwise; the habit player where it finds none.
//
// The random and careful players are the table's: their dead ends are as they always were, no
// legal move for three seconds or a lock shut for good. The others also stop at a room trap,
// where legal moves are left but no plank can come down (`LiveBoard::DeadEnd`).
class Playout {
 public:
  enum class Player { Random, Careful, Habit, Lookahead, Solver };
  enum class End { Won, TimeUp, NoMove, Lock, Room };
  struct Outcome {
    End end = End::TimeUp;
    float secondsUsed = 0;  // of the countdown, when won
    int moves = 0;
  };

  // On a game the caller has made. The lookahead player needs games of its own to try moves in,
  // and plays as the habit player here.
  static Outcome Play(GameSession& game, const LevelTemplate& level, Player player, std::uint64_t seed);
  // On fresh games of level `slot` of contentDir, as many as the player needs.
  static Outcome PlayFresh(const std::filesystem::path& contentDir, int slot, const LevelTemplate& level, Player player,
                           std::uint64_t seed);
  // A seed of its own for every game: the same numbers give the same game on every build.
  static std::uint64_t GameSeed(std::uint64_t seed, int level, Player player, int game);
  static const char* Name(Player player);
  static bool FromName(const std::string& name, Player& player);
  static bool IsDeadEnd(End end) { return end == End::NoMove || end == End::Lock || end == End::Room; }

  static constexpr int kMoveFrames = 60;
  // The lookahead player weighs its moves before it makes one: one every 1.5 s, as a person who
  // thinks plays, so its clock is a thinking player's.
  static constexpr int kThinkingMoveFrames = 90;
  // With no legal move this long, nothing that is still falling is going to make room.
  static constexpr int kStuckFrames = 180;
  // How long the lookahead player watches a move it tries, and how many it tries.
  static constexpr int kLookFrames = 90;
  static constexpr int kLookCandidates = 6;
  // The longest the lookahead player and the solver wait for the board to come to rest.
  static constexpr int kSettleFrames = 120;
  // The solver's search from a position, in states opened.
  static constexpr int kSolverStates = 20000;
};
