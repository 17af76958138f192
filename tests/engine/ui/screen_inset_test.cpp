#include "engine/ui/screen_inset.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/camera_inset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/inset_lift.h"
#include "engine/ui/rect_transform.h"
#include "support/test_engine.h"

using engine::Node;
using engine::Vec2;

namespace {

// A strip along the bottom of a 540 x 960 screen (half the reference canvas), a widget anchored
// to the bottom that lifts over it and a camera that keeps its view above it.
class ScreenInsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(540, 960);
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    strip = Rect(canvas, "Strip", {0, 0}, {1080, 0});
    strip->AddComponent<engine::ScreenInset>();
    widget = Rect(canvas, "Widget", {300, 150}, {210, 210});
    widget->AddComponent<engine::InsetLift>();
    Node* eye = Node::Create("Camera");
    eye->SetTag("MainCamera");
    eye->SetPosition({0, 0.4f, -10});
    camera = eye->AddComponent<engine::Camera>();
    eye->AddComponent<engine::CameraInset>();
  }

  static Node* Rect(Node* parent, const char* name, Vec2 position, Vec2 size) {
    Node* n = Node::Create(name, parent);
    auto* rt = n->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return n;
  }
  void Cover(float canvasUnits) {
    strip->GetComponent<engine::RectTransform>()->SetSizeDelta({1080, canvasUnits});
    game.Step(2);
  }
  engine::Rect WidgetRect() const { return widget->GetComponent<engine::RectTransform>()->WorldRect(); }

  testing_support::TestEngine game;
  Node* strip = nullptr;
  Node* widget = nullptr;
  engine::Camera* camera = nullptr;
};

// Screen pixels are half the canvas units here.
TEST_F(ScreenInsetTest, TheWidgetAndTheViewMoveIntoTheUncoveredScreen) {
  struct Case {
    float coveredUnits;
    float coveredPixels;
  };
  for (const Case c : {Case{0, 0}, Case{120, 60}, Case{240, 120}, Case{60, 30}, Case{0, 0}}) {
    SCOPED_TRACE(c.coveredUnits);
    Cover(c.coveredUnits);
    EXPECT_FLOAT_EQ(engine::ScreenInset::BottomPixels(), c.coveredPixels);
    // The widget's 75 px above the edge become 75 px of the uncovered height, above the strip.
    const float share = 1.0f - c.coveredPixels / 960.0f;
    EXPECT_NEAR(WidgetRect().YMin(), c.coveredPixels + 75.0f * share, 1e-3f);
    EXPECT_NEAR(WidgetRect().height, 105.0f, 1e-3f) << "lifted, not squeezed";
    // The view the camera was given fills the screen above the strip, its top at the top.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0.4f - 9.6f, 0}).y, c.coveredPixels, 1e-2f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0.4f + 9.6f, 0}).y, 960.0f, 1e-2f);
  }
}

TEST_F(ScreenInsetTest, AStripThatGoesUncoversTheScreen) {
  Cover(200);
  ASSERT_GT(WidgetRect().YMin(), 100.0f);
  Node::Destroy(strip);
  game.Step(2);
  EXPECT_EQ(engine::ScreenInset::BottomPixels(), 0.0f);
  EXPECT_NEAR(WidgetRect().YMin(), 75.0f, 1e-3f);
  EXPECT_NEAR(camera->orthographicSize, 9.6f, 1e-5f);
  EXPECT_NEAR(camera->GetNode()->Position().y, 0.4f, 1e-5f);
}

}  // namespace
