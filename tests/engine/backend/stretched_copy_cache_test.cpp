#include "engine/backend/sdl/stretched_copy_cache.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class StretchedCopyCacheTest : public ::testing::Test {
 protected:
  std::vector<uint32_t> texels = std::vector<uint32_t>(8 * 4, 0xff808080u);
  PixelSpan source{texels.data(), 8, 8, 4};
  StretchedCopyCache cache;
};

TEST_F(StretchedCopyCacheTest, ACopyIsKeptForItsTextureSizeAndTintOnceAskedForTwoFramesInARow) {
  const Color white{1, 1, 1, 1}, halfRed{1, 0, 0, 0.5f};
  const auto ask = [&] {
    cache.Get(1, source, 16, 8, white);
    cache.Get(1, source, 16, 8, halfRed);
    cache.Get(1, source, 17, 8, white);
    cache.Get(2, source, 16, 8, white);
  };
  ask();
  EXPECT_EQ(cache.Count(), 0u) << "a draw seen once (a particle changing size) keeps nothing";
  cache.EndFrame();
  ask();
  EXPECT_EQ(cache.Count(), 4u) << "another size, tint or texture is a copy of its own";
  EXPECT_EQ(cache.Bytes(), (16 * 8 * 3 + 17 * 8) * 4u);
  const PixelSpan first = cache.Get(1, source, 16, 8, white);
  EXPECT_EQ(first.width, 16);
  EXPECT_EQ(first.height, 8);
  EXPECT_EQ(first.pixels[3 * 16 + 5], 0xff808080u) << "a flat texture stretches flat";
  EXPECT_EQ(cache.Get(1, source, 16, 8, white).pixels, first.pixels) << "the same copy again";
  const PixelSpan tinted = cache.Get(1, source, 16, 8, halfRed);
  EXPECT_NE(tinted.pixels, first.pixels);
  EXPECT_EQ(tinted.pixels[0], 0x80800000u) << "the tint folded in: half alpha, red kept, green and blue gone";
}

TEST_F(StretchedCopyCacheTest, CopiesUnusedForAWhileOrOfADestroyedTextureGo) {
  for (int frame = 0; frame < 2; ++frame) {
    for (TextureId id : {1u, 2u, 3u}) cache.Get(id, source, 16, 8, Color{1, 1, 1, 1});
    cache.EndFrame();
  }
  ASSERT_EQ(cache.Count(), 3u);
  cache.Forget(3);
  EXPECT_EQ(cache.Count(), 2u);
  for (long frame = 0; frame <= StretchedCopyCache::kEvictAfterFrames; ++frame) {
    cache.Get(2, source, 16, 8, Color{1, 1, 1, 1});  // kept in use
    cache.EndFrame();
  }
  EXPECT_EQ(cache.Count(), 1u);
}

TEST_F(StretchedCopyCacheTest, AOneColourTextureStaysOneColourStretchedAndTinted) {
  // A shadow: white with a soft alpha, clear around; stretched, its rim fades towards black
  // and is put back to the one colour, so the blitter may filter its alpha alone.
  std::vector<uint32_t> shadow(8 * 4, 0);
  for (int x = 2; x < 6; ++x) shadow[8 + x] = shadow[16 + x] = (0x40u + 0x30u * x) << 24 | 0x00ffffffu;
  const PixelSpan soft{shadow.data(), 8, 8, 4};
  const PixelSpan copy = cache.Get(7, soft, 13, 7, Color{0.2f, 0.4f, 0.6f, 1});
  ASSERT_TRUE(copy.oneColour);
  EXPECT_EQ(copy.colour, 0x336699u);
  for (int i = 0; i < 13 * 7; ++i) {
    if (copy.pixels[i] >> 24) {
      ASSERT_EQ(copy.pixels[i] & 0x00ffffffu, 0x336699u) << i;
    }
  }
  texels[5] = 0xff102030u;  // a texture of two colours is not
  EXPECT_FALSE(cache.Get(8, source, 16, 8, Color{1, 1, 1, 1}).oneColour);
}

}  // namespace
}  // namespace engine
