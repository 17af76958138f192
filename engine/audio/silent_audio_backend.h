#pragma once
#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// The backend of headless runs and tests: no device, no sound, but it remembers what would be
// heard so that tests can ask which clips are audible and how loud.
class SilentAudioBackend : public AudioBackend {
 public:
  void Start(int id, const AudioVoice& voice) override { voices_[id] = voice; }
  void SetVolume(int id, float volume) override;
  void Stop(int id) override { voices_.erase(id); }
  void SetPaused(bool paused) override { paused_ = paused; }

  // The voices sounding now, in the order their ids were first given out; none while paused.
  std::vector<AudioVoice> ActiveVoices() const;
  bool Paused() const { return paused_; }

 private:
  std::map<int, AudioVoice> voices_;
  bool paused_ = false;
};

}  // namespace engine
