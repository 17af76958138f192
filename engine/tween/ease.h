#pragma once

namespace engine {

// Easing curves: map the linear progress of a tween (0 at its start, 1 at its end) to the share
// of the way from the start value to the end value.
class Ease {
 public:
  enum Kind { Linear, InQuad, OutQuad, InOutQuad, InBack, OutBack };

  // Tweens that are given no ease decelerate towards their end: it reads as natural motion for
  // counters and fades, which is where no ease is asked for.
  static constexpr Kind kDefault = OutQuad;
  // How far the Back curves swing past their ends: about 10% beyond the target for OutBack.
  static constexpr float kBackOvershoot = 1.70158f;

  // `t` is clamped to [0, 1]; every curve gives 0 at 0 and 1 at 1. OutBack rises above 1 before it
  // settles and InBack dips below 0 before it leaves.
  static float Evaluate(Kind kind, float t);
};

}  // namespace engine
