/*
 * Applies one small change at a time to a sample draw and checks whether DrawComparison::LooksSame
 * still accepts it, both for single draws and for lists. The changes lie on either side of what
 * counts as visible, so they pin down the tolerances from both directions.
 */
#include "engine/render/draw_comparison.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using engine::DrawComparison;
using engine::TextureDraw;

namespace {

// The length matters for the angle cases: the ends lie 280 pixels from the centre, so a turn of
// 0.1 degrees moves them by about half a pixel, while 0.00001 degrees moves them by far less than
// a thousandth.
TextureDraw Plank() {
  TextureDraw d;
  d.texture = 7;
  d.centre = {300.25f, 812.5f};
  d.size = {560, 110};
  d.angleDegrees = -32.5f;
  d.tint = {0.9f, 0.6f, 0.3f, 1};
  return d;
}

// Solver noise and rounding are no change; anything a pixel, a step of colour or a texture away is.
TEST(DrawComparisonTest, SeesWhatCanBeSeenAndNothingElse) {
  struct Case {
    const char* what;
    std::function<void(TextureDraw&)> change;
    bool same;
  };
  const std::vector<Case> cases{
      {"unchanged", [](TextureDraw&) {}, true},
      {"turned by a solver's noise", [](TextureDraw& d) { d.angleDegrees += 1e-5f; }, true},
      {"moved by a hundredth of a pixel", [](TextureDraw& d) { d.centre.x += 0.01f; }, true},
      {"a colour off by a tenth of a step", [](TextureDraw& d) { d.tint.r += 0.1f / 255; }, true},
      {"turned by a tenth of a degree", [](TextureDraw& d) { d.angleDegrees += 0.1f; }, false},
      {"moved by a fifth of a pixel", [](TextureDraw& d) { d.centre.y -= 0.2f; }, false},
      {"grown by a pixel", [](TextureDraw& d) { d.size.x += 1; }, false},
      {"a colour a step off", [](TextureDraw& d) { d.tint.g += 1.0f / 255; }, false},
      {"another texture", [](TextureDraw& d) { d.texture = 8; }, false},
      {"mirrored", [](TextureDraw& d) { d.flipX = true; }, false},
      {"added light", [](TextureDraw& d) { d.blend = engine::BlendMode::Additive; }, false},
      {"a part of it", [](TextureDraw& d) { d.sourceWidth = 100; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextureDraw changed = Plank();
    c.change(changed);
    EXPECT_EQ(DrawComparison::LooksSame(Plank(), changed), c.same);
    // The changed draw comes second, so a list comparison that stopped after the first pair would
    // be caught.
    EXPECT_EQ(DrawComparison::LooksSame(std::vector<TextureDraw>{Plank(), Plank()}, {Plank(), changed}), c.same);
  }
  EXPECT_FALSE(DrawComparison::LooksSame(std::vector<TextureDraw>{Plank()}, {Plank(), Plank()})) << "one draw more";
}

}  // namespace
