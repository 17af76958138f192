/*
 * Computes the curves as polynomials in t, or in u, which is 0 at the end, where they settle.
 */
#include "engine/tween/ease.h"

#include <algorithm>

namespace engine {

float Ease::Evaluate(Kind kind, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float c1 = kBackOvershoot;
  constexpr float c3 = c1 + 1.0f;
  const float u = t - 1.0f;  // time left before the end, negated
  switch (kind) {
    case Linear: return t;
    case InQuad: return t * t;
    case OutQuad: return 1.0f - u * u;
    case InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case InBack: return c3 * t * t * t - c1 * t * t;
    // At t = 0.5, u is -0.5: 1 - 0.338 + 0.425 = 1.088, already past the target.
    case OutBack: return 1.0f + c3 * u * u * u + c1 * u * u;
  }
  return t;
}

}  // namespace engine
