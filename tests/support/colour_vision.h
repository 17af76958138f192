#pragma once
#include "engine/core/math_types.h"

namespace testing_support {

// How a colour looks to an eye missing one of its three kinds of cone, by the model of Machado,
// Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color Vision
// Deficiency", IEEE TVCG 15(6), 2009, at severity 1.0 (full dichromacy): one 3×3 matrix per kind,
// applied to linear-light sRGB.
class ColourVision {
 public:
  // Typical is the full eye, for checking the same rule without any loss.
  enum class Kind { Typical, Protanopia, Deuteranopia, Tritanopia };

  struct Linear {
    double r = 0, g = 0, b = 0;
  };

  static const char* Name(Kind kind);
  // sRGB (gamma-encoded, 0 to 1) to linear light and back.
  static Linear ToLinear(engine::Color c);
  static engine::Color FromLinear(Linear c);
  // The linear-light colour seen, clamped to what a screen can show.
  static Linear Simulate(Linear c, Kind kind);
};

}  // namespace testing_support
