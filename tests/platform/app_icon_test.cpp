#include "platform/app_icon.h"

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace {

// The window's icon: the desktop entry's picture, with straight alpha as a PixelImage holds it.
TEST(AppIconTest, PaintsAnOpaqueTileWithClearCorners) {
  testing_support::TestEngine game;  // the painters read the engine's drawing quality
  const engine::PixelImage icon = AppIcon::Paint(64);
  ASSERT_EQ(icon.width, 64);
  ASSERT_EQ(icon.height, 64);
  EXPECT_EQ(icon.At(0, 0) >> 24, 0u) << "the rounded tile leaves its corners clear";
  EXPECT_EQ(icon.At(32, 60) >> 24, 255u) << "the tile itself is opaque";
  // A clear pixel carries no colour (un-premultiplying leaves nothing to divide by).
  for (uint32_t p : icon.pixels) {
    if ((p >> 24) == 0) {
      EXPECT_EQ(p, 0u);
    }
  }
}

}  // namespace
