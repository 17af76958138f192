#pragma once
#include <limits>

namespace synth {

// Attack-decay-sustain-release contour of one note, in seconds. The attack rises linearly from
// silence; decay and release fall exponentially (they are time constants), the way struck and
// plucked things die away. The contour ends with a short fade to exact zero at Length(), so a
// voice that stops rendering there makes no click.
class Envelope {
 public:
  static constexpr double kHeldForever = std::numeric_limits<double>::infinity();

  Envelope(double attack, double decay, double sustain, double release);
  // A struck note has nothing to sustain: it rings out on its decay however long it is held.
  static Envelope Struck(double attack, double decay);

  // Level at `t` seconds after the note began, for a note released `gate` seconds after it began.
  double Level(double t, double gate = kHeldForever) const;
  // Where the contour has reached zero (about -60 dB before its closing fade).
  double Length(double gate = kHeldForever) const;

 private:
  double HeldLevel(double t) const;

  double attack_;
  double decay_;
  double sustain_;
  double release_;
};

}  // namespace synth
