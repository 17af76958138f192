#pragma once
#include <vector>

#include "tools/sound_synth/envelope.h"

namespace synth {

// Two-operator FM: a sine carrier whose phase is bent by a sine modulator at `ratio` times its
// frequency. A modulation index that falls over the note gives the bright-then-mellow attack of
// plucks, keys and chimes; a non-integer ratio gives a bell's clangour.
class FmVoice {
 public:
  struct Settings {
    double ratio;
    double indexStart;
    double indexEnd;
    double indexDecay;  // seconds, time constant of the fall from start to end
    Envelope envelope;
  };

  explicit FmVoice(Settings settings) : settings_(settings) {}

  std::vector<float> Play(double frequency, double gate = Envelope::kHeldForever) const;

 private:
  Settings settings_;
};

}  // namespace synth
