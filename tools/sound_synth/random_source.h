#pragma once
#include <cstdint>

namespace synth {

// Noise and random choices from a fixed seed (xorshift32), so every build renders the same bytes.
class RandomSource {
 public:
  explicit RandomSource(uint32_t seed);

  // White noise: uniform in [-1, 1).
  float Bipolar();
  double Uniform(double low, double high);

 private:
  uint32_t state_;
};

}  // namespace synth
