#pragma once

namespace synth {

// Second-order filter with the RBJ cookbook's coefficients. Retuning keeps the filter's state, so
// a cutoff may sweep on every sample without clicks.
class Biquad {
 public:
  enum class Type { Lowpass, Highpass, Bandpass };

  Biquad(Type type, double frequency, double q);

  void Tune(double frequency, double q);
  float Process(float input);

 private:
  Type type_;
  double b0_ = 0.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double z1_ = 0.0, z2_ = 0.0;
};

}  // namespace synth
