#include "tools/sound_synth/oscillator.h"

#include <cmath>
#include <numbers>

#include "tools/sound_synth/audio_buffer.h"

namespace synth {
namespace {

// The residual that turns a naive step at phase 0 into a band-limited one (polyBLEP), for a phase
// advancing by `step` per sample.
double PolyBlep(double phase, double step) {
  if (phase < step) {
    const double x = phase / step;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - step) {
    const double x = (phase - 1.0) / step;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, double phase) : waveform_(waveform), phase_(phase - std::floor(phase)) {}

float Oscillator::Next(double frequency) {
  const double step = std::fabs(frequency) / AudioBuffer::kSampleRate;
  double value = 0.0;
  switch (waveform_) {
    case Waveform::Sine: value = std::sin(2.0 * std::numbers::pi * phase_); break;
    case Waveform::Triangle: {
      // Shifted a quarter cycle so that, like the sine, it starts at zero and rises.
      const double shifted = phase_ + 0.25 - std::floor(phase_ + 0.25);
      value = 1.0 - 4.0 * std::fabs(shifted - 0.5);
      break;
    }
    case Waveform::Saw: value = 2.0 * phase_ - 1.0 - PolyBlep(phase_, step); break;
    case Waveform::Square: {
      const double half = phase_ + 0.5 - std::floor(phase_ + 0.5);
      value = (phase_ < 0.5 ? 1.0 : -1.0) + PolyBlep(phase_, step) - PolyBlep(half, step);
      break;
    }
  }
  phase_ += step;
  phase_ -= std::floor(phase_);
  return static_cast<float>(value);
}

}  // namespace synth
