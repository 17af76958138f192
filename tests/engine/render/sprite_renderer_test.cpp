#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/recording_device.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "support/test_engine.h"

using engine::Node;
using engine::Vec3;

namespace {

// 960 device pixels show 19.2 world units: 50 pixels a unit.
class SpriteRendererTest : public ::testing::Test {
 protected:
  // The camera carries the MainCamera tag. The sprite is a plain rectangle, which takes a single
  // draw, as Only() expects.
  void SetUp() override {
    Node* cam = Node::Create("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    node = Node::Create("Sprite");
    sprite = node->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::Sprite{engine::SpriteKind::Rect, {2, 1}};
  }
  // Renders a new frame and returns its one draw. The reference points into the device's list,
  // which the next frame clears, so it must not be kept across another call.
  const engine::TextureDraw& Only() {
    renderer.DrawFrame();
    EXPECT_EQ(device.draws.size(), 1u);
    return device.draws.front();
  }

  testing_support::TestEngine game;
  testing_support::RecordingDevice device;
  // Holds a pointer to the device, which is therefore declared first and outlives it.
  engine::RenderSystem renderer{&device};
  Node* node = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(SpriteRendererTest, FlipsComeFromTheFlagsAndFromNegativeScale) {
  struct Case {
    bool flipX, flipY;
    Vec3 scale;
    bool drawnX, drawnY;
  };
  // Flag and negative scale cancel out: flipX with scale -1 is drawn unflipped, while either one
  // alone flips. The size of the scale plays no part, as -2 on y shows.
  const Case cases[] = {{false, false, {1, 1, 1}, false, false}, {true, false, {1, 1, 1}, true, false},
                        {false, true, {1, 1, 1}, false, true},   {false, false, {-1, 1, 1}, true, false},
                        {true, false, {-1, 1, 1}, false, false}, {false, false, {1, -2, 1}, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flipX << c.flipY << " scale " << c.scale.x << "," << c.scale.y);
    sprite->flipX = c.flipX;
    sprite->flipY = c.flipY;
    node->SetLocalScale(c.scale);
    const auto& d = Only();
    EXPECT_EQ(d.flipX, c.drawnX);
    EXPECT_EQ(d.flipY, c.drawnY);
  }
}

TEST_F(SpriteRendererTest, TurnsClockwiseOnScreenForACounterClockwiseNode) {
  node->SetLocalEulerAngles({0, 0, 30});
  // The device's rows run downwards, so its angles grow clockwise and the node's 30 degrees arrive
  // as -30.
  EXPECT_FLOAT_EQ(Only().angleDegrees, -30);
}

TEST_F(SpriteRendererTest, TiltAboutXForeshortensTheHeightOnly) {
  sprite->sprite.kind = engine::SpriteKind::RoundedRect;  // a plain upright Rect is a fill, with no texture
  const float upright = Only().size.y;
  const float width = Only().size.x;
  ASSERT_EQ(device.created, 1);
  node->SetLocalEulerAngles({60, 0, 0});
  const auto& tilted = Only();
  // The upright texture is reused, squeezed: cos 60° of its height, padding included.
  EXPECT_NEAR(tilted.size.y, upright * 0.5f, 0.01f);
  EXPECT_EQ(tilted.texture, device.created);
  EXPECT_FLOAT_EQ(tilted.size.x, width);
}

TEST_F(SpriteRendererTest, ATiltedBoltShowsItsShankBelowTheHead) {
  sprite->sprite = engine::Sprite{engine::SpriteKind::Bolt, {1, 1}};
  renderer.DrawFrame();
  // The untilted bolt's count is the baseline: two draws, so the tilted one must give four.
  const size_t flat = device.draws.size();  // shadow and head
  node->SetLocalEulerAngles({35, 0, 0});
  renderer.DrawFrame();
  ASSERT_EQ(device.draws.size(), flat + 2);  // the shank and its shadow come first
  // Later draws cover earlier ones. Index 0 is the shank's shadow, 1 the shank itself, and the
  // head comes last, on top of both.
  const auto& shank = device.draws[1];
  const auto& head = device.draws.back();
  EXPECT_GT(shank.centre.y, head.centre.y);  // rows count down: lower on the screen
  // A tilt about x moves the shank up or down the screen, never sideways.
  EXPECT_NEAR(shank.centre.x, head.centre.x, 0.01f);
}

}  // namespace
