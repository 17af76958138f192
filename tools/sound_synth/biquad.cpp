#include "tools/sound_synth/biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sound_synth/audio_buffer.h"

namespace synth {

Biquad::Biquad(Type type, double frequency, double q) : type_(type) { Tune(frequency, q); }

void Biquad::Tune(double frequency, double q) {
  // Kept below Nyquist, where the formulas fold over.
  const double f = std::clamp(frequency, 10.0, 0.45 * AudioBuffer::kSampleRate);
  const double w = 2.0 * std::numbers::pi * f / AudioBuffer::kSampleRate;
  const double cosW = std::cos(w);
  const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
  const double a0 = 1.0 + alpha;
  switch (type_) {
    case Type::Lowpass:
      b0_ = b2_ = (1.0 - cosW) / 2.0 / a0;
      b1_ = (1.0 - cosW) / a0;
      break;
    case Type::Highpass:
      b0_ = b2_ = (1.0 + cosW) / 2.0 / a0;
      b1_ = -(1.0 + cosW) / a0;
      break;
    case Type::Bandpass:  // unit gain at the centre, whatever the bandwidth
      b0_ = alpha / a0;
      b1_ = 0.0;
      b2_ = -alpha / a0;
      break;
  }
  a1_ = -2.0 * cosW / a0;
  a2_ = (1.0 - alpha) / a0;
}

float Biquad::Process(float input) {
  // Transposed direct form II: two state values, well behaved under retuning.
  const double x = input;
  const double y = b0_ * x + z1_;
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return static_cast<float>(y);
}

}  // namespace synth
