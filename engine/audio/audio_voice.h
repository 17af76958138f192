#pragma once
#include <memory>

#include "engine/core/object.h"

namespace engine {

class AudioClip;
class AudioSource;

// What the audio system asks a backend to sound for one playing source.
struct AudioVoice {
  Ref<AudioSource> source;
  std::shared_ptr<const AudioClip> clip;
  double startSeconds = 0;  // clip position the voice starts from
  float pitch = 1;          // playback speed; 2 plays twice as fast and an octave up
  bool loop = false;
  float volume = 1;  // what is heard: source volume × listener volume, 0 when muted
};

}  // namespace engine
