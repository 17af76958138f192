#include "engine/audio/silent_audio_backend.h"

namespace engine {

void SilentAudioBackend::SetVolume(int id, float volume) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.volume = volume;
}

std::vector<AudioVoice> SilentAudioBackend::ActiveVoices() const {
  std::vector<AudioVoice> out;
  if (paused_) return out;  // held: nothing is heard
  out.reserve(voices_.size());
  for (const auto& [id, voice] : voices_) out.push_back(voice);
  return out;
}

}  // namespace engine
