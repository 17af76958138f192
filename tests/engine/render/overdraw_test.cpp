// The blended-pixel count of a painted frame: each draw over the box it covers on the game area.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/offscreen_target.h"
#include "engine/render/pixel_image.h"
#include "engine/render/render_device.h"

namespace {

// The area is 200 by 100, so 20,000 pixels; the expected overdraw figures are the blended pixels
// divided by that.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

engine::TextureDraw DrawOf(engine::TextureId texture, engine::Vec2 centre, engine::Vec2 size, float angle) {
  engine::TextureDraw d;
  d.texture = texture;
  d.centre = centre;
  d.size = size;
  d.angleDegrees = angle;
  return d;
}

TEST(OverdrawTest, EachDrawCountsTheBoxItCoversOnTheArea) {
  engine::OffscreenTarget target(kWidth, kHeight);
  engine::SdlRenderDevice& device = target.Device();
  engine::PixelImage image;
  image.width = 10;
  image.height = 10;
  image.pixels.assign(100, 0xff336699u);
  const engine::TextureId texture = device.CreateTexture(image);
  struct Case {
    const char* what;
    std::vector<engine::TextureDraw> draws;
    double pixels;
  };
  const Case cases[] = {
      {"nothing", {}, 0},
      {"one upright square", {DrawOf(texture, {50, 50}, {20, 20}, 0)}, 400},
      {"turned a quarter", {DrawOf(texture, {50, 50}, {40, 10}, 90)}, 400},
      {"turned 45 degrees: its box", {DrawOf(texture, {50, 50}, {20, 20}, 45)}, 800},
      {"half off the left edge", {DrawOf(texture, {0, 50}, {20, 20}, 0)}, 200},
      {"wholly off the area", {DrawOf(texture, {-50, 50}, {20, 20}, 0)}, 0},
      {"the whole area twice",
       {DrawOf(texture, {100, 50}, {200, 100}, 0), DrawOf(texture, {100, 50}, {400, 300}, 0)},
       2.0 * kWidth * kHeight},
  };
  for (const Case& c : cases) {
    device.Invalidate();
    device.BeginFrame({0, 0, 0, 1});
    for (const engine::TextureDraw& d : c.draws) device.Draw(d);
    device.EndFrame();
    EXPECT_NEAR(device.BlendedPixels(), c.pixels, 1e-3 * (c.pixels + 1)) << c.what;
    EXPECT_NEAR(device.Overdraw(), c.pixels / (kWidth * kHeight), 1e-6 + 1e-3 * c.pixels / (kWidth * kHeight))
        << c.what;
  }
  device.DestroyTexture(texture);
}

}  // namespace
