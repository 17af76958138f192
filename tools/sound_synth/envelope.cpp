/*
 * Computes a note's loudness at a given time and the moment it may stop. Level() asks Length() for
 * the end, so the closing fade lands on the same instant that voices use to size their buffers.
 * Nothing is stored between calls.
 */
#include "tools/sound_synth/envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {

// Time constants to fall by 60 dB, where the remainder is below what 16-bit audio resolves.
constexpr double kTimeConstantsToSilence = 6.9;
constexpr double kClosingFade = 0.004;

}  // namespace

Envelope::Envelope(double attack, double decay, double sustain, double release)
    : attack_(std::max(attack, 1e-4)),
      decay_(std::max(decay, 1e-4)),
      sustain_(std::clamp(sustain, 0.0, 1.0)),
      release_(std::max(release, 1e-4)) {}

Envelope Envelope::Struck(double attack, double decay) { return Envelope(attack, decay, 0.0, decay); }

double Envelope::HeldLevel(double t) const {
  if (t < attack_) return t / attack_;
  return sustain_ + (1.0 - sustain_) * std::exp(-(t - attack_) / decay_);
}

// An infinite gate with sustain above zero gives an infinite length, so such notes need a finite
// gate. Struck(0.002, 0.22) ends at 0.002 + 6.9 * 0.22 = 1.52 s.
double Envelope::Length(double gate) const {
  const double released = gate + kTimeConstantsToSilence * release_;
  if (sustain_ > 0.0) return released;
  return std::min(released, attack_ + kTimeConstantsToSilence * decay_);
}

double Envelope::Level(double t, double gate) const {
  const double length = Length(gate);
  if (t <= 0.0 || t >= length) return 0.0;
  // Release starts from the level reached at the gate, even mid-attack, so letting go early causes
  // no jump.
  double level = t < gate ? HeldLevel(t) : HeldLevel(gate) * std::exp(-(t - gate) / release_);
  const double fadeStart = length - kClosingFade;
  if (t > fadeStart) level *= 0.5 * (1.0 + std::cos(std::numbers::pi * (t - fadeStart) / kClosingFade));
  return level;
}

}  // namespace synth
