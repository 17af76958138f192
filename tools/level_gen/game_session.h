#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/math_types.h"
#include "harness/play_script.h"

namespace engine {
class Engine;
}

// The real game on a fresh engine, as the desktop app's script runner and the test harness set it
// up: a private preference store, the game scene and the level, with `contentDir` searched before
// the shipped content. Only one session may exist at a time (the engine is process-wide).
class GameSession {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  GameSession(const std::filesystem::path& contentDir, int level);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  void Frames(int count);
  // A script's "settle": frames until the board is still, at most its default longest. Answers
  // whether the board came to rest.
  bool Settle();
  // A tap at a board point: press and release take a frame each, as in a play script.
  void Tap(engine::Vec2 world);
  PlayScript::Summary Observe() const { return PlayScript::Observe(); }
  // Errors the game logged, such as a level that failed to load.
  int ErrorCount() const { return errors_; }

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::Engine> engine_;
  int sinkId_ = 0;
  int errors_ = 0;
};
