#pragma once
#include <cstdint>
#include <vector>

#include "tools/sound_synth/biquad.h"
#include "tools/sound_synth/envelope.h"

namespace synth {

// Filtered white noise under an envelope, the filter gliding from one frequency to another over
// the note: clicks, shakers, paper crackle, whooshes, rumble.
class NoiseVoice {
 public:
  struct Settings {
    Biquad::Type filter;
    double startHz;
    double endHz;
    double q;
    Envelope envelope;
    double gate = Envelope::kHeldForever;
  };

  explicit NoiseVoice(Settings settings) : settings_(settings) {}

  // Each seed gives its own, repeatable, grain of noise.
  std::vector<float> Render(uint32_t seed) const;

 private:
  Settings settings_;
};

}  // namespace synth
