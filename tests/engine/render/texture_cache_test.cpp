#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/quality_settings.h"
#include "engine/render/recording_device.h"
#include "engine/render/texture_cache.h"

using engine::Sprite;
using engine::SpriteKind;
using engine::SpriteVariant;
using engine::TextureCache;

namespace {

// Planks built with the same seed are equal in every field, so separate calls must find the same
// cache entry.
Sprite Plank(unsigned seed) {
  Sprite s{SpriteKind::Plank, {4, 1}};
  s.holes = {{-1.5f, 0}, {1.5f, 0}};
  s.holeRadius = 0.3f;
  s.seed = seed;
  return s;
}

class TextureCacheTest : public ::testing::Test {
 protected:
  engine::Engine engine_;  // the drawing quality the cache keys on is the engine's
  testing_support::RecordingDevice device;
  // Uses the device declared above it, so the order of the two members matters when they are
  // destroyed.
  TextureCache cache{device};
};

TEST_F(TextureCacheTest, SameSpriteAndSizeIsPaintedOnce) {
  const auto first = cache.Get(Plank(1), 200, 50, SpriteVariant::Body);
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_EQ(cache.Get(Plank(1), 200, 50, SpriteVariant::Body).id, first.id);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.PaintCount(), 1);
  EXPECT_EQ(device.created, 1);
}

TEST_F(TextureCacheTest, EveryShapeParameterIsPartOfTheKey) {
  Sprite moreHoles = Plank(1);
  moreHoles.holes.push_back({0, 0});
  Sprite biggerHoles = Plank(1);
  biggerHoles.holeRadius = 0.4f;
  Sprite slotted{SpriteKind::Bolt, {1, 1}};
  // Copied before the variant is set, so the two bolts differ in that field alone.
  Sprite crossed = slotted;
  slotted.variant = 1;
  const Sprite variants[] = {Plank(1), Plank(2), moreHoles, biggerHoles, slotted, crossed};
  for (const Sprite& s : variants) cache.Get(s, 200, 50, SpriteVariant::Body);
  cache.Get(Plank(1), 200, 50, SpriteVariant::Shadow);
  // Six different sprites as bodies, plus the first plank's shadow, make seven paintings. Asking
  // for the six again must add none, which shows that each still has its own entry.
  EXPECT_EQ(cache.PaintCount(), 7);
  for (const Sprite& s : variants) cache.Get(s, 200, 50, SpriteVariant::Body);
  EXPECT_EQ(cache.PaintCount(), 7);
}

TEST_F(TextureCacheTest, QualityLevelRepaints) {
  // Two paintings are expected because the level differs between the calls, so the level found
  // here must not already be 0.
  const int level = engine::QualitySettings::GetQualityLevel();
  cache.Get(Plank(1), 200, 50, SpriteVariant::Body);
  engine::QualitySettings::SetQualityLevel(0);
  cache.Get(Plank(1), 200, 50, SpriteVariant::Body);
  engine::QualitySettings::SetQualityLevel(level);
  EXPECT_EQ(cache.PaintCount(), 2);
}

TEST_F(TextureCacheTest, ChangingSizeShrinksFromALargerTextureUntilItSettles) {
  // Both sizes have the same 4:1 shape, so the 400 by 100 picture can be shrunk to 300 by 75
  // without distortion. Painting waits until a size repeats, which spares a sprite that is growing
  // or shrinking a new texture every frame.
  const auto big = cache.Get(Plank(1), 400, 100, SpriteVariant::Body);
  cache.EndFrame();
  // A size seen for the first time is served from the larger picture...
  EXPECT_EQ(cache.Get(Plank(1), 300, 75, SpriteVariant::Body).id, big.id);
  cache.EndFrame();
  // ...and gets its own once it is asked for again the next frame.
  const auto settled = cache.Get(Plank(1), 300, 75, SpriteVariant::Body);
  EXPECT_NE(settled.id, big.id);
  EXPECT_EQ(settled.width, 300);
  // One painting for the large size and one for the settled size; the frame between them cost
  // none.
  EXPECT_EQ(cache.PaintCount(), 2);
}

TEST_F(TextureCacheTest, ASizeAskedForTwiceInOneFrameHasNotYetSettled) {
  // A sprite and its shadow ask for the same family twice a frame; a size changing every frame
  // (a dialog popping in) must still be served from the larger texture all along.
  const auto big = cache.Get(Plank(1), 400, 100, SpriteVariant::Shadow);
  cache.EndFrame();
  for (int width = 300; width < 310; ++width) {
    for (int ask = 0; ask < 2; ++ask)
      EXPECT_EQ(cache.Get(Plank(1), width, width / 4, SpriteVariant::Shadow).id, big.id) << width;
    cache.EndFrame();
  }
  EXPECT_EQ(cache.PaintCount(), 1);
  // A size held into the next frame does settle.
  cache.Get(Plank(1), 320, 80, SpriteVariant::Shadow);
  cache.Get(Plank(1), 320, 80, SpriteVariant::Shadow);
  cache.EndFrame();
  EXPECT_EQ(cache.Get(Plank(1), 320, 80, SpriteVariant::Shadow).width, 320);
  EXPECT_EQ(cache.PaintCount(), 2);
}

TEST_F(TextureCacheTest, UnusedTexturesAreFreedAfterAWhile) {
  cache.Get(Plank(1), 200, 50, SpriteVariant::Body);
  cache.Get(Plank(2), 200, 50, SpriteVariant::Body);
  // Runs for kEvictAfterFrames + 2 frames. The first plank was asked for only before the loop and
  // passes the limit, while the second is renewed each frame and stays.
  for (long frame = 0; frame <= TextureCache::kEvictAfterFrames + 1; ++frame) {
    cache.Get(Plank(2), 200, 50, SpriteVariant::Body);  // kept in use
    cache.EndFrame();
  }
  EXPECT_EQ(cache.TextureCount(), 1u);
  EXPECT_EQ(device.destroyed, 1);
}

}  // namespace
