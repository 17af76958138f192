#include "tools/sound_synth/synth_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sound_synth/audio_buffer.h"
#include "tools/sound_synth/biquad.h"

namespace synth {

std::vector<float> SynthVoice::Play(double frequency, double gate) const { return Play(frequency, frequency, gate); }

double SynthVoice::Frequency(double startHz, double endHz, double t, double gate) const {
  const double x = std::clamp(t / gate, 0.0, 1.0);
  const double eased = x * x * (3.0 - 2.0 * x);
  const double vibratoDepth = std::clamp((t - settings_.vibratoDelay) / 0.25, 0.0, 1.0) * settings_.vibratoCents;
  const double vibrato = vibratoDepth * std::sin(2.0 * std::numbers::pi * settings_.vibratoHz * t);
  return startHz * std::pow(endHz / startHz, eased) * std::pow(2.0, vibrato / 1200.0);
}

std::vector<float> SynthVoice::Play(double startHz, double endHz, double gate) const {
  const Settings& s = settings_;
  const int unison = std::max(s.unison, 1);
  std::vector<Oscillator> oscillators;
  std::vector<double> detune;
  for (int k = 0; k < unison; ++k) {
    const double spread = unison == 1 ? 0.0 : static_cast<double>(k) / (unison - 1) - 0.5;
    oscillators.emplace_back(s.waveform, static_cast<double>(k) / unison);
    detune.push_back(std::pow(2.0, spread * s.detuneCents / 1200.0));
  }
  Biquad filter(Biquad::Type::Lowpass, s.cutoffHz, s.q);
  std::vector<float> out(AudioBuffer::Frames(s.envelope.Length(gate)));
  const float unisonGain = 1.0f / std::sqrt(static_cast<float>(unison));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / AudioBuffer::kSampleRate;
    const double hz = Frequency(startHz, endHz, t, gate);
    float sum = 0.0f;
    for (int k = 0; k < unison; ++k) sum += oscillators[k].Next(hz * detune[k]);
    out[i] = filter.Process(sum * unisonGain) * static_cast<float>(s.envelope.Level(t, gate));
  }
  return out;
}

}  // namespace synth
