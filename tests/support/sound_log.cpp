/*
 * Swaps in a silent backend that notes the clip name and volume of each start, then answers
 * queries from those two parallel lists.
 */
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
    // A voice without a clip is logged under an empty name, keeping both lists the same length.
    started.push_back(voice.clip ? voice.clip->Name() : std::string());
    volumes.push_back(voice.volume);
  }
  std::vector<std::string> started;
  std::vector<float> volumes;
};

}  // namespace

SoundLog::SoundLog() {
  auto backend = std::make_unique<RecordingBackend>();
  // Taken before the move; the backend stays at its heap address, so these pointers last as long
  // as it does.
  started_ = &backend->started;
  volumes_ = &backend->volumes;
  engine::AudioSystem::Current().SetBackend(std::move(backend));
}

int SoundLog::Count(const std::string& clipName) const {
  return static_cast<int>(std::count(started_->begin(), started_->end(), clipName));
}

std::vector<float> SoundLog::Volumes(const std::string& clipName) const {
  std::vector<float> heard;
  // Starts A, B, A at 1, 0.5, 0 give {1, 0} for A.
  for (size_t i = 0; i < started_->size(); ++i)
    if ((*started_)[i] == clipName) heard.push_back((*volumes_)[i]);
  return heard;
}

}  // namespace testing_support
