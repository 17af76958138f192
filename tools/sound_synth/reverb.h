#pragma once
#include <vector>

#include "tools/sound_synth/audio_buffer.h"

namespace synth {

// A small warm room: damped feedback combs in parallel feeding all-passes in series (the
// Schroeder-Moorer design with Freeverb's delay tunings). Each output channel uses slightly longer
// delays than the one before, so a stereo tail is wide rather than centred.
class Reverb {
 public:
  // `roomSize` in [0, 1] sets how long the tail rings; `damping` in [0, 1] how fast it darkens.
  Reverb(double roomSize, double damping);

  // Adds the reverberation of the mono `send` to every channel of `target`, scaled by `wet`. The
  // tail is cut where `target` ends, so leave room for it.
  void AddTo(const std::vector<float>& send, AudioBuffer& target, float wet) const;

 private:
  std::vector<float> Reverberate(const std::vector<float>& send, size_t frames, int spread) const;

  float feedback_;
  float damping_;
};

}  // namespace synth
