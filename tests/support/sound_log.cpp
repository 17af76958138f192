#include "tests/support/sound_log.h"

#include <algorithm>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"

namespace testing_support {
namespace {

class RecordingBackend : public engine::SilentAudioBackend {
 public:
  void Start(int id, const engine::AudioVoice& voice) override {
    SilentAudioBackend::Start(id, voice);
    started.push_back(voice.clip ? voice.clip->Name() : std::string());
  }
  std::vector<std::string> started;
};

}  // namespace

SoundLog::SoundLog() {
  auto backend = std::make_unique<RecordingBackend>();
  started_ = &backend->started;
  engine::AudioSystem::Current().SetBackend(std::move(backend));
}

int SoundLog::Count(const std::string& clipName) const {
  return static_cast<int>(std::count(started_->begin(), started_->end(), clipName));
}

}  // namespace testing_support
