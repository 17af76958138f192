#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/level_template.h"

// Proposes candidates for a level slot: designs them from a fixed series of seeds, runs each
// through the game's own loader, solves it in the real game and replays the plan as a play
// script on fresh games, as fast as the frames allow and with taps spaced as a person taps; a
// candidate won every time with time to spare is proven. Each proven candidate carries the
// figures a designer picks by.
class LevelGenerator {
 public:
  // What a board offers and how players of the logical model fare on it.
  struct Figures {
    int planks = 0, bolts = 0, freePlaces = 0, openingMoves = 0, sharedBolts = 0, locks = 0;
    bool symmetric = false;
    float randomWins = 0, carefulWins = 0, carefulDeadEnds = 0;
    int carefulMedianMoves = 0;  // of its won games
  };
  struct Level {
    int number = 0;
    std::uint32_t seed = 0;
    int ease = 0;  // how far the design stepped back from the level's ramp
    int planks = 0;
    float clock = 0;     // the level's countdown at the start
    float timeLeft = 0;  // the least any proof left on it
    Figures figures;
    std::string json;
    std::string script;
  };

  // The proven candidates among attempts [first, first + count); `workDir` is a scratch content
  // folder. `why` tells what spoiled the last candidate that failed.
  // `deep` designs from the deep ramp (LevelDesigner::DeepRampFor).
  static std::vector<Level> Propose(int number, int first, int count, const std::filesystem::path& workDir,
                                    std::string& why, bool deep = false);
  // The first proven candidate of the level's series.
  static std::optional<Level> Generate(int number, const std::filesystem::path& workDir, std::string& why);
  // Solves a board that already exists (`json`, a level file's text) in the game and proves the
  // plan, as a candidate is: so a level keeps its board and gets a proof made on still boards.
  static std::optional<Level> ProveAgain(int number, const std::string& json, const std::filesystem::path& workDir,
                                         std::string& why);
  // Replays a proof script on the level in `contentDir` at full speed, with each of the
  // suite's fixed pauses after every tap and at every pace seed;
  // answers the least time left, or none with `why` when a replay is not won in time. `clock`
  // receives the level's countdown at the start.
  static std::optional<float> Prove(const std::filesystem::path& contentDir, int number, const std::string& script,
                                    std::string& why, float* clock = nullptr);
  // The model's figures, its players making one move a second against `clock` seconds.
  static Figures Measure(const LevelTemplate& level, float clock);
  // How far a candidate's figures sit from the level's place on the campaign's curve; lower fits
  // better.
  static double Misfit(int number, const Figures& figures);
  // The random player's win rate the curve asks of a level.
  static double WantedRandomWins(int number);
  // Where a value sits between anchors of (level, value), straight between neighbours.
  static double Between(int number, const std::vector<std::pair<int, double>>& anchors);

  // Which design a level's attempt uses: the same on every run.
  static std::uint32_t Seed(int number, int attempt);
  // How far an attempt steps back from the level's ramp: the first seeds try the full ramp, later
  // ones easier boards, so a level too hard to prove gets a little easier instead of failing.
  static int Ease(int attempt);

  // Deep designs draw from a series of seeds of their own, so that their candidates can sit beside
  // the plain ones in one folder.
  static constexpr std::uint32_t kDeepSeries = 1u << 20;
  static constexpr int kAttempts = 80;
  static constexpr int kAttemptsPerEase = 12;
  // Spacings of the taps each proof is replayed with, besides full speed.
  static constexpr unsigned kPaceSeeds = 5;
  // Share of the level's clock a proof must leave.
  // The suite's margin (tests/game/level_scripts_test.cpp): the slowest fixed pause takes most of
  // the clock on the longest proofs.
  static constexpr float kTimeMargin = 0.10f;
  // Games per player behind each candidate's model figures.
  static constexpr int kModelGames = 400;
};
