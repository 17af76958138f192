#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "engine/audio/silent_audio_backend.h"
#include "support/test_engine.h"

namespace testing_support {

// A fresh engine with a silent audio backend, a tween system and a private content folder holding clips of known
// length: "Audio/Short" (0.25 s), "Audio/Second" (1 s) and "Audio/Tune" (2 s). Frames are 1/64 s,
// exact in binary, so waits end on predictable frames.
class AudioManagerFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 64.0f;

  AudioManagerFixture();
  ~AudioManagerFixture() override;

  // A new engine on the same data folder, with the same systems and clips: a new launch.
  void Relaunch();

  AudioManager& Manager() { return *AudioManager::Instance(); }
  void Step(int frames = 1) { game.Step(frames, kDt); }
  void Advance(float seconds) { game.Advance(seconds, kDt); }

  void WriteClip(const std::string& resourcePath, float seconds);
  void RemoveClip(const std::string& resourcePath);
  std::vector<std::string> ChildNames();
  size_t AudibleVoices() const { return backend->ActiveVoices().size(); }

  TestEngine game;
  engine::SilentAudioBackend* backend = nullptr;

 private:
  void SetUpEngine();
  std::filesystem::path content_;
};

}  // namespace testing_support
