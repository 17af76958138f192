#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine_system.h"
#include "engine/core/object.h"

namespace engine {

class AudioSource;

// Keeps the clock of every playing source and tells the backend what to sound. Positions move on
// with the unscaled frame time × pitch at the start of each frame; no backend is asked for them,
// so every backend (and a test) sees the same, deterministic timeline.
class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  AudioSystem();  // silent
  ~AudioSystem() override;

  // The current engine's audio system; one with the silent backend is added on first use.
  static AudioSystem& Current();

  // Playing sources carry on in the new backend from where they are.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() const { return *backend_; }

  float ListenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);

  void BeginFrame() override;
  void EndFrame() override { backend_->EndFrame(); }
  // A suspended game's sound is held where it is and goes on from there.
  void OnApplicationPause(bool paused) override;

 private:
  friend class AudioSource;

  void StartVoice(AudioSource& source);
  void StopVoice(AudioSource& source);
  void UpdateVolume(const AudioSource& source);
  void Advance(AudioSource& source, double seconds);
  AudioVoice VoiceOf(AudioSource& source) const;
  float EffectiveVolume(const AudioSource& source) const;

  std::unique_ptr<AudioBackend> backend_;
  float listenerVolume_ = 1;
  std::vector<Ref<AudioSource>> sounding_;
  int lastVoiceId_ = 0;
  bool paused_ = false;
};

}  // namespace engine
