#include "tools/sound_synth/noise_voice.h"

#include <cmath>

#include "tools/sound_synth/audio_buffer.h"
#include "tools/sound_synth/random_source.h"

namespace synth {

std::vector<float> NoiseVoice::Render(uint32_t seed) const {
  const Settings& s = settings_;
  const double length = s.envelope.Length(s.gate);
  std::vector<float> out(AudioBuffer::Frames(length));
  RandomSource noise(seed);
  Biquad filter(s.filter, s.startHz, s.q);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / AudioBuffer::kSampleRate;
    // Glides evenly in pitch, as the ear hears a sweep.
    filter.Tune(s.startHz * std::pow(s.endHz / s.startHz, t / length), s.q);
    out[i] = filter.Process(noise.Bipolar()) * static_cast<float>(s.envelope.Level(t, s.gate));
  }
  return out;
}

}  // namespace synth
