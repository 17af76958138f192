#pragma once

namespace engine {

// The ear of the scene: one global volume, 0..1, that every source's volume is multiplied by.
class AudioListener {
 public:
  static float Volume();
  static void SetVolume(float volume);
};

}  // namespace engine
