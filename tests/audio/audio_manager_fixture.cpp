#include "audio/audio_manager_fixture.h"

#include <cmath>
#include <fstream>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/test_wav.h"
#include "engine/core/node.h"
#include "engine/resources/resources.h"
#include "engine/tween/tween_system.h"

namespace testing_support {

AudioManagerFixture::AudioManagerFixture() : content_(game.DataDir() / "content") {
  SetUpEngine();
  WriteClip("Audio/Short", 0.25f);
  WriteClip("Audio/Second", 1.0f);
  WriteClip("Audio/Tune", 2.0f);
}

AudioManagerFixture::~AudioManagerFixture() = default;

void AudioManagerFixture::SetUpEngine() {
  auto silent = std::make_unique<engine::SilentAudioBackend>();
  backend = silent.get();
  game.Get().AddSystem<engine::AudioSystem>(std::move(silent));
  game.Get().AddSystem<engine::TweenSystem>();
  engine::Resources::SetSearchRoots({content_.string()});
}

void AudioManagerFixture::Relaunch() {
  game.Relaunch();
  SetUpEngine();
}

void AudioManagerFixture::WriteClip(const std::string& resourcePath, float seconds) {
  constexpr int kRate = 8000;
  const std::filesystem::path file = content_ / (resourcePath + ".wav");
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << TestWav::Bytes(
      kRate, 1, std::vector<int16_t>(static_cast<size_t>(std::lround(seconds * kRate)), 1000));
}

void AudioManagerFixture::RemoveClip(const std::string& resourcePath) {
  std::filesystem::remove(content_ / (resourcePath + ".wav"));
}

std::vector<std::string> AudioManagerFixture::ChildNames() {
  std::vector<std::string> names;
  engine::Node* node = Manager().GetNode();
  for (int i = 0; i < node->ChildCount(); ++i) names.push_back(node->GetChild(i)->Name());
  return names;
}

}  // namespace testing_support
