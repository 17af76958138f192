#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Makes one generated level: designs candidates from a fixed series of seeds, runs each through
// the game's own loader, solves it in the real game and replays the plan as a play script on a
// fresh game, at full speed and at a player's pace; the first candidate won every time with time
// to spare is the level. Candidates that fail step
// back to easier variants of the level's design, one ease at a time.
class LevelGenerator {
 public:
  struct Level {
    int number = 0;
    std::uint32_t seed = 0;
    int ease = 0;  // how far the design stepped back from the level's ramp
    int planks = 0;
    float timeLeft = 0;  // the least any replay of the plan left on the clock
    std::string json;
    std::string script;
  };

  // `workDir` is a scratch content folder for the candidates.
  static std::optional<Level> Generate(int number, const std::filesystem::path& workDir, std::string& why);
  // Which design a level's attempt uses: the same on every run.
  static std::uint32_t Seed(int number, int attempt);

  // How far an attempt steps back from the level's ramp: the first seeds try the full ramp, later
  // ones easier boards, so a level too hard to prove gets a little easier instead of failing.
  static int Ease(int attempt);

  static constexpr int kAttempts = 80;
  static constexpr int kAttemptsPerEase = 12;
  // Seconds of the 180 s clock the replayed plan must leave.
  static constexpr float kTimeMargin = 60.0f;
};
