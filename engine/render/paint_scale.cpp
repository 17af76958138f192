#include "engine/render/paint_scale.h"

namespace engine {

float PaintScale::For(float drawnShare) {
  if (drawnShare > kMostEnlarged) return 0.0f;
  float share = 1.0f;
  while (share * 0.5f >= drawnShare && share * 0.5f >= kSmallestShare) share *= 0.5f;
  return share;
}

}  // namespace engine
