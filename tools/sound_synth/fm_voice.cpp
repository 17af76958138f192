/*
 * Renders a note sample by sample, adding the modulator's output to the carrier's phase and
 * shaping the result with the envelope, which also sets the buffer length.
 */
#include "tools/sound_synth/fm_voice.h"

#include <cmath>
#include <numbers>

#include "tools/sound_synth/audio_buffer.h"
#include "tools/sound_synth/oscillator.h"

namespace synth {

std::vector<float> FmVoice::Play(double frequency, double gate) const {
  const Settings& s = settings_;
  std::vector<float> out(AudioBuffer::Frames(s.envelope.Length(gate)));
  Oscillator modulator(Waveform::Sine);
  double carrierPhase = 0.0;
  const double carrierStep = frequency / AudioBuffer::kSampleRate;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / AudioBuffer::kSampleRate;
    // With a fall from 1.2 to 0 over 0.04 s, the index is 0.44 after 0.04 s.
    const double index = s.indexEnd + (s.indexStart - s.indexEnd) * std::exp(-t / s.indexDecay);
    const double bend = index * modulator.Next(frequency * s.ratio);
    out[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * carrierPhase + bend) * s.envelope.Level(t, gate));
    carrierPhase += carrierStep;
    // Phase counts cycles, so dropping whole ones keeps precision without altering the sine.
    carrierPhase -= std::floor(carrierPhase);
  }
  return out;
}

}  // namespace synth
