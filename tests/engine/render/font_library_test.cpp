#include <gtest/gtest.h>

#include <algorithm>

#include "engine/backend/sdl/font_library.h"

namespace {

bool HasInk(const engine::PixelImage& image) {
  return std::any_of(image.pixels.begin(), image.pixels.end(), [](uint32_t p) { return (p >> 24) > 128; });
}

TEST(FontLibraryTest, RendersWhiteLettersOnTransparentPixels) {
  engine::FontLibrary fonts;
  const auto image = fonts.Render("LEVEL 7", engine::TextStyle{40, true});
  ASSERT_FALSE(image.Empty());
  EXPECT_TRUE(HasInk(image));
  for (uint32_t p : image.pixels) {
    if ((p >> 24) > 0) {
      ASSERT_EQ(p & 0xffffff, 0xffffffu);
    }
  }
  EXPECT_EQ(image.At(0, 0) >> 24, 0u);  // the corner is clear of the letters
  EXPECT_GT(image.height, 40);          // a line is taller than the letters' size
}

TEST(FontLibraryTest, OutlineGrowsTheLineOnEverySide) {
  engine::FontLibrary fonts;
  const auto plain = fonts.Render("Next", engine::TextStyle{48, true});
  const auto outlined = fonts.Render("Next", engine::TextStyle{48, true, 3});
  EXPECT_EQ(outlined.width, plain.width + 6);
  EXPECT_EQ(outlined.height, plain.height + 6);
}

TEST(FontLibraryTest, EmptyTextIsAnEmptyPicture) {
  engine::FontLibrary fonts;
  EXPECT_TRUE(fonts.Render("", engine::TextStyle{32, false}).Empty());
}

}  // namespace
