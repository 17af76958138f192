#pragma once

namespace synth {

enum class Waveform { Sine, Triangle, Saw, Square };

// A phase-accumulating oscillator: the frequency may change on every sample (glides, vibrato)
// without a jump in the wave. Saw and square are band-limited with polyBLEP corrections so high
// notes do not alias into a buzz.
class Oscillator {
 public:
  // `phase` in cycles, [0, 1): lets detuned copies of one note start apart.
  explicit Oscillator(Waveform waveform, double phase = 0.0);

  float Next(double frequency);

 private:
  Waveform waveform_;
  double phase_;
};

}  // namespace synth
