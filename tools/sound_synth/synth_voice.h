#pragma once
#include <vector>

#include "tools/sound_synth/envelope.h"
#include "tools/sound_synth/oscillator.h"

namespace synth {

// Subtractive voice: detuned band-limited oscillators through a low-pass filter, for pads, bass
// and a sighing lead. Vibrato fades in after a delay, as a held sung note's does, and the pitch
// can sink or rise to a second frequency over the held part of the note.
class SynthVoice {
 public:
  struct Settings {
    Waveform waveform;
    int unison = 1;
    double detuneCents = 0.0;  // spread between the outermost unison copies
    double cutoffHz = 2000.0;
    double q = 0.707;
    Envelope envelope;
    double vibratoHz = 5.0;
    double vibratoCents = 0.0;
    double vibratoDelay = 0.0;
  };

  explicit SynthVoice(Settings settings) : settings_(settings) {}

  std::vector<float> Play(double frequency, double gate) const;
  std::vector<float> Play(double startHz, double endHz, double gate) const;

 private:
  double Frequency(double startHz, double endHz, double t, double gate) const;

  Settings settings_;
};

}  // namespace synth
