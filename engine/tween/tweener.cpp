/*
 * Turns seconds into a pass into the eased share that ValueTween renders with.
 */
#include "engine/tween/tweener.h"

namespace engine {

float Tweener::EasedAt(double contentTime) const {
  const double length = ContentDuration();
  return Ease::Evaluate(ease_, length > 0 ? static_cast<float>(contentTime / length) : 1.0f);
}

}  // namespace engine
