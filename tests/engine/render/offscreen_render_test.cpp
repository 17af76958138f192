#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <cairo.h>

#include "engine/backend/sdl/offscreen_target.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "support/test_engine.h"

using engine::Color;
using engine::Node;

namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

struct Rgb {
  int r, g, b;
};
Rgb At(const engine::PixelImage& image, int x, int y) {
  const uint32_t p = image.At(x, y);
  return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
}

uint32_t BigEndian(const unsigned char* b) {
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

class OffscreenRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(kWidth, kHeight);
    Node* cam = Node::Create("Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->backgroundColor = Color::FromRgb(0x102030);
    // A red square of 2 × 2 world units, centred 3 units right and 4 up of the view's centre.
    Node* square = Node::Create("Square");
    square->SetPosition({3, 4, 0});
    auto* r = square->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite{engine::SpriteKind::Rect, {2, 2}};
    r->color = Color::FromRgb(0xff0000);
  }

  // The target outlives the engine whose render system draws into it.
  engine::OffscreenTarget target{kWidth, kHeight};
  testing_support::TestEngine game;
  engine::RenderSystem& renderer = game.Get().AddSystem<engine::RenderSystem>(&target.Device());
};

// A frame equal to the last is not painted again, and the picture stays as it was.
TEST_F(OffscreenRenderTest, OnlyAChangedFrameIsPainted) {
  engine::SdlRenderDevice& device = target.Device();
  Node* square = Node::Find("Square");
  struct Step {
    const char* what;
    std::function<void()> change;
    bool painted;
  };
  const std::vector<Step> steps{
      {"the first frame", [] {}, true},
      {"nothing moved", [] {}, false},
      {"the square moved",
       [&] {
         square->SetPosition({2, 4, 0});
       },
       true},
      {"still again", [] {}, false},
      {"its colour changed", [&] { square->GetComponent<engine::SpriteRenderer>()->color = Color::FromRgb(0x00ff00); },
       true},
      {"the window asked for a repaint", [&] { device.Invalidate(); }, true},
      {"the background changed", [&] { engine::Camera::Main()->backgroundColor = Color::FromRgb(0x203040); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    game.Step();
    EXPECT_EQ(device.FrameChanged(), step.painted);
  }
  // A skipped frame leaves the last painted picture: the green square, one unit further left.
  const engine::PixelImage painted = target.Capture();
  game.Step();
  EXPECT_FALSE(device.FrameChanged());
  const engine::PixelImage image = target.Capture();
  EXPECT_EQ(image.pixels, painted.pixels);
  EXPECT_GT(At(image, 185, 140).g, 240);
  EXPECT_EQ(At(image, 230, 140).r, 0x20);
}

TEST_F(OffscreenRenderTest, SpriteLandsWhereTheCameraPutsIt) {
  game.Step();
  const engine::PixelImage image = target.Capture();
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  // 480 pixels show 19.2 units: 25 pixels a unit, so the square spans x 185..235
  // and, counting rows down from the top, y 115..165.
  const Rgb inside = At(image, 210, 140);
  EXPECT_GT(inside.r, 240);
  EXPECT_LT(inside.g, 15);
  const Rgb outside = At(image, 210, 170);
  EXPECT_EQ(outside.r, 0x10);
  EXPECT_EQ(outside.b, 0x30);
  EXPECT_EQ(At(image, 180, 140).r, 0x10);  // left of the square
}

TEST_F(OffscreenRenderTest, PngHasTheTargetsSize) {
  game.Step();
  const auto path = game.DataDir() / "frame.png";
  ASSERT_TRUE(target.SavePng(path.string()));
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  ASSERT_TRUE(in);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 12), 4), "IHDR");
  EXPECT_EQ(BigEndian(header + 16), static_cast<uint32_t>(kWidth));
  EXPECT_EQ(BigEndian(header + 20), static_cast<uint32_t>(kHeight));
}

// The PNG holds what was drawn: a painted frame is opaque and written from the target's own
// pixels, a target not painted yet is transparent and written from a premultiplied copy.
TEST_F(OffscreenRenderTest, PngHoldsWhatWasDrawn) {
  for (bool painted : {false, true}) {
    SCOPED_TRACE(painted ? "painted" : "not painted yet");
    if (painted) game.Step();
    const engine::PixelImage drawn = target.Capture();
    ASSERT_EQ(drawn.At(10, 10) >> 24, painted ? 0xffu : 0u);
    const auto path = game.DataDir() / "frame.png";
    ASSERT_TRUE(target.SavePng(path.string()));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(png), kWidth);
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    for (auto [x, y] : {std::pair{10, 10}, std::pair{210, 140}, std::pair{269, 479}}) {
      const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
      const uint32_t want = drawn.At(x, y), a = want >> 24;
      EXPECT_EQ(p >> 24, a) << x << "," << y;
      for (int shift : {16, 8, 0}) {
        const int premultiplied = static_cast<int>((((want >> shift) & 0xff) * a + 127) / 255);
        EXPECT_EQ(static_cast<int>((p >> shift) & 0xff), premultiplied) << x << "," << y << " channel " << shift;
      }
    }
    cairo_surface_destroy(png);
    EXPECT_EQ(target.Capture().pixels, drawn.pixels) << "writing leaves the picture as it was";
  }
}

TEST_F(OffscreenRenderTest, UnwritablePathFailsWithALogLine) {
  game.Step();
  EXPECT_FALSE(target.SavePng((game.DataDir() / "missing-dir" / "frame.png").string()));
  EXPECT_TRUE(game.Logged("frame.png"));
}

TEST_F(OffscreenRenderTest, DisabledRendererLeavesTheBackground) {
  Node::Find("Square")->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  game.Step();
  EXPECT_EQ(At(target.Capture(), 210, 140).r, 0x10);
}

TEST_F(OffscreenRenderTest, HigherSortingOrderPaintsOver) {
  // A blue square made after the red one, over the same pixels.
  Node* blue = Node::Create("Blue");
  blue->SetPosition({3, 4, 0});
  auto* r = blue->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Sprite{engine::SpriteKind::Rect, {2, 2}};
  r->color = Color::FromRgb(0x0000ff);
  struct Case {
    const char* layer;
    int order;
    bool blueOnTop;
  };
  // The red square is on "Default" at order 0; at equal orders the later in the scene is on top,
  // and a later layer wins whatever the orders.
  for (const Case c : {Case{"Default", 1, true}, Case{"Default", -1, false}, Case{"Default", 0, true},
                       Case{"Background", 100, false}, Case{"Foreground", -100, true}}) {
    SCOPED_TRACE(std::string(c.layer) + " " + std::to_string(c.order));
    r->sortingLayerName = c.layer;
    r->sortingOrder = c.order;
    game.Step();
    const Rgb centre = At(target.Capture(), 210, 140);
    EXPECT_EQ(centre.b > 240, c.blueOnTop);
    EXPECT_EQ(centre.r > 240, !c.blueOnTop);
  }
}

}  // namespace
