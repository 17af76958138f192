#pragma once
#include <vector>

#include "engine/render/render_device.h"

namespace engine {

// Whether two frames' draw lists would look the same on screen. Resting bodies drift by far
// less than a pixel (a solver's noise of 1e-7° in an angle), so positions and sizes are compared
// to a fraction of a pixel, angles to a fraction of a degree and colours to a fraction of a step
// of 8 bits; textures, flips and blending must match exactly. Comparing against the frame last
// painted (not the last one seen) keeps a slow drift from hiding: it shows once it adds up.
class DrawComparison {
 public:
  static constexpr float kPixels = 0.05f;
  static constexpr float kDegrees = 0.02f;
  static constexpr float kColour = 0.5f / 255.0f;

  static bool LooksSame(const TextureDraw& a, const TextureDraw& b);
  static bool LooksSame(const std::vector<TextureDraw>& a, const std::vector<TextureDraw>& b);
  static bool LooksSame(Color a, Color b);
};

}  // namespace engine
