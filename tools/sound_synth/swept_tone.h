#pragma once
#include <vector>

#include "tools/sound_synth/envelope.h"

namespace synth {

// A sine whose pitch falls (or rises) exponentially from one frequency towards another: the body
// of a kick, a pop, a wooden thock, a boom.
class SweptTone {
 public:
  struct Settings {
    double startHz;
    double endHz;
    double glideSeconds;  // time constant of the glide
    Envelope envelope;
  };

  explicit SweptTone(Settings settings) : settings_(settings) {}

  std::vector<float> Render() const;

 private:
  Settings settings_;
};

}  // namespace synth
