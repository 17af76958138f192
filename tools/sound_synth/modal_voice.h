#pragma once
#include <utility>
#include <vector>

namespace synth {

// A struck object as the sum of its resonant modes, each a sine that rings out at its own rate:
// marimba bars, bells, coins, a pinged bolt, a wood block. The higher modes usually die first,
// which is what makes a strike sound bright and then mellow.
class ModalVoice {
 public:
  struct Mode {
    double ratio;  // to the struck frequency
    double amplitude;
    double decay;  // seconds, time constant
  };

  explicit ModalVoice(std::vector<Mode> modes, double attack = 0.001) : modes_(std::move(modes)), attack_(attack) {}

  std::vector<float> Strike(double frequency) const;

 private:
  std::vector<Mode> modes_;
  double attack_;
};

}  // namespace synth
