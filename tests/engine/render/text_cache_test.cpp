/*
 * Asks a text cache for strings over several frames and counts what it renders, keeps and frees.
 * The recording device supplies the images and counts textures made and destroyed. EndFrame is
 * what moves the cache's time on, so eviction depends on calling it once a frame.
 */
#include <gtest/gtest.h>

#include "engine/render/recording_device.h"
#include "engine/render/text_cache.h"

using engine::TextStyle;

namespace {

class TextCacheTest : public ::testing::Test {
 protected:
  testing_support::RecordingDevice device;
  // Declared after the device it uses, so it is destroyed first.
  engine::TextCache texts{device};
};

TEST_F(TextCacheTest, EachStringSizeAndWeightIsRenderedOnce) {
  const TextStyle regular{32, false}, bold{32, true}, larger{40, false};
  // Four different keys in each of three frames make twelve requests but only four renderings.
  for (int frame = 0; frame < 3; ++frame) {
    for (const TextStyle& style : {regular, bold, larger}) texts.Get("12,450", style);
    texts.Get("12,451", regular);
    texts.EndFrame();
  }
  EXPECT_EQ(texts.RenderCount(), 4);
  EXPECT_EQ(texts.Count(), 4u);
}

TEST_F(TextCacheTest, NothingToDrawMakesNoTexture) {
  // Id 0 stands for no texture; the recording device numbers its own from 1.
  EXPECT_EQ(texts.Get("", TextStyle{32, false}).id, 0u);
  EXPECT_EQ(texts.Get("x", TextStyle{0, false}).id, 0u);
  EXPECT_EQ(device.created, 0);
}

TEST_F(TextCacheTest, StringsNoLongerShownAreFreed) {
  // A countdown shows a new string each second; the old ones must not pile up.
  for (long frame = 0; frame <= engine::TextCache::kEvictAfterFrames + 1; ++frame) {
    // Asked for in the first frame only, while the other string is renewed in each. The loop ends
    // kEvictAfterFrames + 2 frames, enough to pass the limit.
    if (frame == 0) texts.Get("0:59", TextStyle{32, false});
    texts.Get("LEVEL 7", TextStyle{32, false});
    texts.EndFrame();
  }
  EXPECT_EQ(texts.Count(), 1u);
  // The device's texture must go as well, not just the cache's entry.
  EXPECT_EQ(device.destroyed, 1);
}

}  // namespace
