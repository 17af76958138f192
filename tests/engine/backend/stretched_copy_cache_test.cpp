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

TEST_F(StretchedCopyCacheTest, ACopyIsKeptForItsTextureSizeAndTint) {
  const Color white{1, 1, 1, 1};
  const PixelSpan first = cache.Get(1, source, 16, 8, white);
  EXPECT_EQ(first.width, 16);
  EXPECT_EQ(first.height, 8);
  EXPECT_EQ(first.pixels[3 * 16 + 5], 0xff808080u) << "a flat texture stretches flat";
  EXPECT_EQ(cache.Get(1, source, 16, 8, white).pixels, first.pixels) << "the same copy again";
  // Another size, tint or texture is a copy of its own.
  const PixelSpan tinted = cache.Get(1, source, 16, 8, Color{1, 0, 0, 0.5f});
  EXPECT_NE(tinted.pixels, first.pixels);
  EXPECT_EQ(tinted.pixels[0], 0x80800000u) << "the tint folded in: half alpha, red kept, green and blue gone";
  cache.Get(1, source, 17, 8, white);
  cache.Get(2, source, 16, 8, white);
  EXPECT_EQ(cache.Count(), 4u);
  EXPECT_EQ(cache.Bytes(), (16 * 8 * 3 + 17 * 8) * 4u);
}

TEST_F(StretchedCopyCacheTest, CopiesUnusedForAWhileOrOfADestroyedTextureGo) {
  cache.Get(1, source, 16, 8, Color{1, 1, 1, 1});
  cache.Get(2, source, 16, 8, Color{1, 1, 1, 1});
  cache.Get(3, source, 16, 8, Color{1, 1, 1, 1});
  cache.Forget(3);
  EXPECT_EQ(cache.Count(), 2u);
  for (long frame = 0; frame <= StretchedCopyCache::kEvictAfterFrames; ++frame) {
    cache.Get(2, source, 16, 8, Color{1, 1, 1, 1});  // kept in use
    cache.EndFrame();
  }
  EXPECT_EQ(cache.Count(), 1u);
}

}  // namespace
}  // namespace engine
