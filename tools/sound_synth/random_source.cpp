#include "tools/sound_synth/random_source.h"

namespace synth {

// Xorshift never leaves zero, so a zero seed is moved off it.
RandomSource::RandomSource(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

double RandomSource::Uniform(double low, double high) {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return low + (high - low) * (static_cast<double>(state_) / 4294967296.0);
}

float RandomSource::Bipolar() { return static_cast<float>(Uniform(-1.0, 1.0)); }

}  // namespace synth
