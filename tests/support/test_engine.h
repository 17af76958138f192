#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace testing_support {

// A fresh engine per test with a private data directory, captured log lines, a fixed-step frame
// driver and a wall clock that starts on a fixed day and moves with the frames, so no test reads
// the machine's date. Game tests build on it.
class TestEngine {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  // A Monday in June at noon UTC, the zone of the test clock: the middle of a month and a year.
  static constexpr std::chrono::sys_seconds kStartDate{std::chrono::sys_days{std::chrono::year{2026} / 6 / 15} +
                                                       std::chrono::hours{12}};

  TestEngine();
  ~TestEngine();

  engine::Engine& Get() { return *engine_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  // Ends the engine and starts a new one on the same data folder, as a player who quits and starts
  // the game again: the store keeps what was saved, everything else starts afresh.
  void Relaunch();

  void Step(int frames = 1, float dt = kFrame);
  // Runs whole frames of `dt` until at least `seconds` of unscaled time have passed.
  void Advance(float seconds, float dt = kFrame);

  const std::vector<std::string>& LogLines() const { return logLines_; }
  bool Logged(const std::string& fragment) const;
  int CountLogged(const std::string& fragment) const;
  void ClearLog() { logLines_.clear(); }

 private:
  std::filesystem::path dataDir_;
  // The data folder named before this one (an outer test engine's), named again at the end.
  std::optional<std::string> outerDataDir_;
  // Ended first, so the store it keeps closes and the log of its end is captured before the
  // folder goes.
  std::unique_ptr<engine::Engine> engine_;
  std::vector<std::string> logLines_;
  int sinkId_ = 0;
};

}  // namespace testing_support
