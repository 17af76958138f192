/*
 * Adds one decaying sine per mode into a shared buffer, each with its own envelope and oscillator.
 */
#include "tools/sound_synth/modal_voice.h"

#include <algorithm>
#include <cmath>

#include "tools/sound_synth/audio_buffer.h"
#include "tools/sound_synth/envelope.h"
#include "tools/sound_synth/oscillator.h"

namespace synth {

std::vector<float> ModalVoice::Strike(double frequency) const {
  double length = 0.0;
  // The slowest-dying mode sets the length, even if it is skipped below for being too high.
  for (const Mode& mode : modes_) length = std::max(length, Envelope::Struck(attack_, mode.decay).Length());
  std::vector<float> out(AudioBuffer::Frames(length), 0.0f);
  for (const Mode& mode : modes_) {
    const double hz = frequency * mode.ratio;
    // A 2500 Hz strike drops a mode at ratio 8.93, since 22325 Hz exceeds the 19845 Hz limit.
    if (hz >= 0.45 * AudioBuffer::kSampleRate) continue;  // would alias
    const Envelope envelope = Envelope::Struck(attack_, mode.decay);
    Oscillator sine(Waveform::Sine);
    // Quick modes stop at their own end, sparing needless work.
    const size_t frames = std::min(out.size(), AudioBuffer::Frames(envelope.Length()));
    for (size_t i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / AudioBuffer::kSampleRate;
      out[i] += sine.Next(hz) * static_cast<float>(mode.amplitude * envelope.Level(t));
    }
  }
  return out;
}

}  // namespace synth
