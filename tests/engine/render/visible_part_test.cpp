// Art larger than the view is painted only where the view shows it, and looks the same there.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/backend/sdl/offscreen_target.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_painter.h"
#include "engine/render/sprite_renderer.h"
#include "support/test_engine.h"

using engine::Node;

namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;
// 480 / 19.2 = 25 pixels a unit, so the view is 10.8 units wide.
constexpr float kPixelsPerUnit = kHeight / 19.2f;  // the main camera sees 19.2 units of height

class VisiblePartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(kWidth, kHeight);
    Node* cam = Node::Create("Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    sky = Node::Create("Sky");
    auto* r = sky->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite{engine::SpriteKind::Backdrop, {16, 24}};
  }

  // Declared before the game because the render system inside the game holds a pointer to this
  // target's device. Members are destroyed in reverse order, so the game goes first.
  engine::OffscreenTarget target{kWidth, kHeight};
  testing_support::TestEngine game;
  engine::RenderSystem& renderer = game.Get().AddSystem<engine::RenderSystem>(&target.Device());
  Node* sky = nullptr;
};

TEST_F(VisiblePartTest, ASkyLargerThanTheViewIsPaintedOnlyWhereItShows) {
  const int w = static_cast<int>(std::lround(16 * kPixelsPerUnit)),
            h = static_cast<int>(std::lround(24 * kPixelsPerUnit));
  const engine::PaintedSprite whole = engine::SpritePainter::Paint(sky->GetComponent<engine::SpriteRenderer>()->sprite,
                                                                   w, h, engine::SpriteVariant::Body);
  const size_t wholeBytes = whole.image.pixels.size() * 4;
  struct Case {
    const char* what;
    engine::Vec3 at;
  };
  for (const Case& c : {Case{"centred on the view", {0, 0, 0}}, Case{"off to one side", {2, -2, 0}}}) {
    SCOPED_TRACE(c.what);
    sky->SetPosition(c.at);
    const size_t before = target.Device().TextureBytes();
    game.Step();
    const engine::PixelImage shot = target.Capture();
    EXPECT_LT(target.Device().TextureBytes() - before, wholeBytes * 9 / 10) << "only a part was painted";
    // The sky's top-left corner on screen; each pixel in view shows the whole picture's own.
    const float left = kWidth * 0.5f + (c.at.x - 8) * kPixelsPerUnit;
    const float top = kHeight * 0.5f - (c.at.y + 12) * kPixelsPerUnit;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{kWidth - 1, 0}, std::pair{kWidth / 2, kHeight / 2},
                        std::pair{0, kHeight - 1}, std::pair{kWidth - 1, kHeight - 1}}) {
      const int sx = static_cast<int>(std::lround(x - left)) + whole.padding;
      const int sy = static_cast<int>(std::lround(y - top)) + whole.padding;
      const uint32_t want = whole.image.At(sx, sy), got = shot.At(x, y);
      for (int shift : {16, 8, 0})
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xff), static_cast<int>((want >> shift) & 0xff), 2)
            << x << "," << y << " channel " << shift;
    }
  }
}

TEST_F(VisiblePartTest, ASkyWhollyInViewIsPaintedWhole) {
  sky->SetLocalScale({0.25f, 0.25f, 1});
  game.Step();
  const int w = static_cast<int>(std::lround(4 * kPixelsPerUnit)),
            h = static_cast<int>(std::lround(6 * kPixelsPerUnit));
  const engine::PaintedSprite whole = engine::SpritePainter::Paint(sky->GetComponent<engine::SpriteRenderer>()->sprite,
                                                                   w, h, engine::SpriteVariant::Body);
  EXPECT_EQ(target.Device().TextureBytes(), whole.image.pixels.size() * 4);
}

}  // namespace
