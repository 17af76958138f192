#include "engine/ui/world_overlay.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/recording_device.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "support/test_engine.h"

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

// The same world sprite drawn twice: once by the camera, once under a world overlay on a
// canvas. The overlay must put it on the same device pixels, whatever the camera and screen.
class WorldOverlayTest : public ::testing::Test {
 protected:
  static engine::SpriteRenderer* Sprite(Node* node, Vec3 at, Vec2 size) {
    node->SetLocalPosition(at);
    auto* r = node->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite{engine::SpriteKind::Rect, size};
    return r;
  }

  testing_support::RecordingDevice device;  // outlives the engine that draws into it
  testing_support::TestEngine game;
  // Members are initialised in declaration order, so this has to stay below both device and game,
  // which it uses.
  engine::RenderSystem& renderer = game.Get().AddSystem<engine::RenderSystem>(&device);
};

TEST_F(WorldOverlayTest, ContentUnderItLandsWhereTheCameraShowsTheWorld) {
  struct Case {
    int screenWidth, screenHeight;  // the device is 540 x 960: same shape, other resolutions
    float orthographicSize;
    Vec3 eye;
    Vec3 at;
    Vec2 size;
  };
  // In the first case 960 pixels show 2 x 9.6 units, or 50 pixels per unit: the sprite lands 75
  // pixels right of the centre and 145 below it, and measures 50 x 25.
  const Case cases[] = {
      {540, 960, 9.6f, {0, 0.4f, -10}, {1.5f, -2.5f, 0}, {1, 0.5f}},
      {1080, 1920, 9.6f, {0, 0.4f, -10}, {-4, 6, 0}, {2, 2}},
      {270, 480, 5, {3, -2, -10}, {0, 0, 0}, {0.3f, 0.8f}},
      {1080, 1920, 14, {-1, 1, -10}, {6, -9, 0}, {3, 1}},
  };
  Node* cameraNode = Node::Create("Camera");
  cameraNode->SetTag("MainCamera");
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  Node* overlay = Node::Create("Overlay", canvas);
  overlay->AddComponent<engine::WorldOverlay>();
  Node* shown = Node::Create("Shown", overlay);
  Node* world = Node::Create("World");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screenWidth << "x" << c.screenHeight << " size " << c.orthographicSize);
    engine::Screen::SetResolution(c.screenWidth, c.screenHeight);
    camera->orthographicSize = c.orthographicSize;
    cameraNode->SetPosition(c.eye);
    for (Node* n : {shown, world}) {
      // The previous case's renderer goes at once, since a leftover one would add a draw to the
      // two counted below.
      if (auto* old = n->GetComponent<engine::SpriteRenderer>()) Node::DestroyImmediate(old);
      Sprite(n, c.at, c.size);
    }
    game.Step(2);  // the canvas and the overlay settle on the new screen
    // This stops the test before the indexing below could run past the end. The camera's draw is
    // expected first and the canvas's second.
    ASSERT_EQ(device.draws.size(), 2u);
    const engine::TextureDraw& byCamera = device.draws[0];
    const engine::TextureDraw& onCanvas = device.draws[1];
    EXPECT_NEAR(onCanvas.centre.x, byCamera.centre.x, 0.01f);
    EXPECT_NEAR(onCanvas.centre.y, byCamera.centre.y, 0.01f);
    EXPECT_NEAR(onCanvas.size.x, byCamera.size.x, 0.01f);
    EXPECT_NEAR(onCanvas.size.y, byCamera.size.y, 0.01f);
  }
}

TEST_F(WorldOverlayTest, WithoutACameraTheNodeStaysWhereItWas) {
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  Node* overlay = Node::Create("Overlay", canvas);
  overlay->SetLocalPosition({12, 34, 0});
  overlay->AddComponent<engine::WorldOverlay>();
  game.Step();
  EXPECT_EQ(overlay->LocalPosition(), (Vec3{12, 34, 0}));
  EXPECT_EQ(overlay->LocalScale(), (Vec3{1, 1, 1}));
}

}  // namespace
