#pragma once
#include "engine/audio/audio_voice.h"

namespace engine {

// Where voices become sound. The audio system keeps every source's position and decides when a
// voice starts, ends or loops, so a backend only starts, re-levels and stops voices, each known
// by the id the system gave it.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts `id` sounding `voice`, replacing whatever that id sounded before.
  virtual void Start(int id, const AudioVoice& voice) = 0;
  virtual void SetVolume(int id, float volume) = 0;
  // Stopping an id that is not sounding does nothing.
  virtual void Stop(int id) = 0;
  // Once per frame after the frame's changes, for housekeeping.
  virtual void EndFrame() {}
  // Holds every voice where it is (true) and lets them go on (false), for a suspended game.
  virtual void SetPaused(bool paused) {}
};

}  // namespace engine
