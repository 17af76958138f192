#include "tools/sound_synth/swept_tone.h"

#include <cmath>

#include "tools/sound_synth/audio_buffer.h"
#include "tools/sound_synth/oscillator.h"

namespace synth {

std::vector<float> SweptTone::Render() const {
  const Settings& s = settings_;
  std::vector<float> out(AudioBuffer::Frames(s.envelope.Length()));
  Oscillator sine(Waveform::Sine);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / AudioBuffer::kSampleRate;
    const double hz = s.endHz + (s.startHz - s.endHz) * std::exp(-t / s.glideSeconds);
    out[i] = sine.Next(hz) * static_cast<float>(s.envelope.Level(t));
  }
  return out;
}

}  // namespace synth
