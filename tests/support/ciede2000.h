#pragma once
#include "engine/core/math_types.h"

namespace testing_support {

// The CIEDE2000 colour difference (CIE 142-2001; the formulas as set out by Sharma, Wu and Dalal,
// "The CIEDE2000 color-difference formula: implementation notes", 2005, whose test pairs the
// suite checks it against). About 1 is the smallest difference seen between large patches side
// by side.
class Ciede2000 {
 public:
  struct Lab {
    double L = 0, a = 0, b = 0;
  };

  // CIELAB under D65 of a colour given in linear-light sRGB, each channel 0 to 1.
  static Lab FromLinearRgb(double r, double g, double b);
  static double Distance(const Lab& x, const Lab& y);
};

}  // namespace testing_support
