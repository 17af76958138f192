#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.h"

using engine::Canvas;
using engine::Node;
using engine::RectTransform;
using engine::Screen;
using engine::Vec2;

namespace {

::testing::AssertionResult Near(Vec2 actual, Vec2 expected) {
  // The tolerance is absolute and applies to each axis, so a NaN coordinate fails too, as its
  // comparison is false.
  if (std::abs(actual.x - expected.x) < 1e-2f && std::abs(actual.y - expected.y) < 1e-2f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << "), expected (" << expected.x << ", "
                                       << expected.y << ")";
}

class CanvasTest : public ui_testing::UiTest {
 protected:
  // A full-screen backdrop and a 100-unit square pinned 20 units below the top-right corner.
  CanvasTest() : canvasNode(MakeCanvas("Canvas")), canvas(canvasNode->GetComponent<Canvas>()) {
    backdrop = Node::Create("backdrop", canvasNode)->AddComponent<RectTransform>();
    backdrop->SetAnchors({0, 0}, {1, 1});
    backdrop->SetSizeDelta({0, 0});
    corner = Node::Create("corner", canvasNode)->AddComponent<RectTransform>();
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({100, 100});
    corner->SetAnchoredPosition({0, -20});
  }

  // Declared before canvas because members initialise in declaration order and canvas is read from
  // this node.
  Node* canvasNode;
  Canvas* canvas;
  RectTransform* backdrop;
  RectTransform* corner;
};

TEST_F(CanvasTest, ScalesTheReferenceCanvasToFitAndGrowsAlongTheSpareAxis) {
  struct Case {
    int width, height;
    float scale;
    Vec2 size;  // canvas units
  };
  const std::vector<Case> cases = {
      {1080, 1920, 1.0f, {1080, 1920}},               // the reference phone
      {540, 960, 0.5f, {1080, 1920}},                 // same shape, smaller
      {1080, 2400, 1.0f, {1080, 2400}},               // tall phone: taller canvas
      {720, 1600, 2.0f / 3.0f, {1080, 2400}},         // tall phone, narrower
      {1536, 2048, 2048.0f / 1920.0f, {1440, 1920}},  // tablet: wider canvas
  };
  for (const Case& c : cases) {
    Screen::SetResolution(c.width, c.height);
    game.Step();
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale) << what;
    EXPECT_TRUE(Near(canvas->Size(), c.size)) << what;
    // The backdrop covers the screen exactly; the corner square keeps its place in canvas units.
    const engine::Rect screen = backdrop->WorldRect();
    EXPECT_TRUE(Near(screen.Min(), {0, 0})) << what;
    EXPECT_TRUE(Near(screen.Max(), {float(c.width), float(c.height)})) << what;
    const Vec2 cornerTopRight = corner->WorldRect().Max();
    EXPECT_TRUE(Near(cornerTopRight, {float(c.width), c.height - 20 * c.scale})) << what;
    EXPECT_TRUE(Near(corner->CanvasRect().Size(), {100, 100})) << what;
    EXPECT_EQ(corner->AnchoredPosition(), (Vec2{0, -20})) << what;
  }
}

TEST_F(CanvasTest, ScreenAndCanvasPointsConvertBothWays) {
  Screen::SetResolution(540, 960);
  game.Step();
  // The scale is 0.5 here, so screen to canvas doubles a coordinate and canvas to screen halves
  // it.
  EXPECT_TRUE(Near(canvas->ScreenToCanvas({270, 480}), {540, 960}));
  EXPECT_TRUE(Near(canvas->CanvasToScreen({1080, 0}), {540, 0}));
}

TEST_F(CanvasTest, AScaledCanvasIsHitAtTheScaledPlaces) {
  int clicks = 0;
  MakeButton(canvasNode, "button", {540, 960}, clicks, {200, 100});
  Screen::SetResolution(540, 960);
  game.Step();
  Tap({300, 480});  // canvas (600, 960): inside
  Tap({330, 480});  // canvas (660, 960): outside
  EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasTest, IsReachedByItsPath) {
  Node* top = MakeCanvas("TopCanvas", 5);
  EXPECT_EQ(Node::Find("/TopCanvas"), top);
  EXPECT_EQ(Node::Find("/Canvas/corner")->GetComponent<RectTransform>(), corner);
  // Draw order runs from bottom to top, so the canvas with order 5 comes last.
  EXPECT_EQ(Canvas::InDrawOrder(), (std::vector<Canvas*>{canvas, top->GetComponent<Canvas>()}));
}

}  // namespace
