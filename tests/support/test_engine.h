#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace testing_support {

// A fresh engine per test with a private data directory, captured log lines and a fixed-step
// frame driver. Game tests build on it.
class TestEngine {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  TestEngine();
  ~TestEngine();

  engine::Engine& Get() { return engine_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  void Step(int frames = 1, float dt = kFrame);
  // Runs whole frames of `dt` until at least `seconds` of unscaled time have passed.
  void Advance(float seconds, float dt = kFrame);

  const std::vector<std::string>& LogLines() const { return logLines_; }
  bool Logged(const std::string& fragment) const;
  int CountLogged(const std::string& fragment) const;
  void ClearLog() { logLines_.clear(); }

 private:
  std::filesystem::path dataDir_;
  engine::Engine engine_;
  std::vector<std::string> logLines_;
  int sinkId_ = 0;
};

}  // namespace testing_support
