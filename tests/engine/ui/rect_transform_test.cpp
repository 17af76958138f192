/*
 * Checks how a rect's anchors, pivot, size delta and anchored position determine its place inside
 * its parent, and how that place reacts to changes. The layout tests build rects through one
 * helper and compare the result in canvas units. Other tests move the node directly, rotate or
 * scale it, or build the tree before it wakes, to show that node transform and anchored position
 * stay in step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "ui_fixture.h"

using engine::Node;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

namespace {

::testing::AssertionResult NearRect(const Rect& actual, const Rect& expected) {
  // The lambda allows an absolute error below 1e-3 per value, enough for float rounding in the
  // layout sums.
  auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
  if (near(actual.x, expected.x) && near(actual.y, expected.y) && near(actual.width, expected.width) &&
      near(actual.height, expected.height))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rect (" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                       << actual.height << "), expected (" << expected.x << ", " << expected.y << ", "
                                       << expected.width << ", " << expected.height << ")";
}

class RectLayout : public ui_testing::UiTest {
 protected:
  // Returns a rect owned by its new node, so callers that want it gone destroy the node. The
  // position is set last, though changing anchors or pivot later would keep it anyway.
  RectTransform* Place(Node* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 anchored) {
    auto* rt = Node::Create("rect", parent)->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchored);
    return rt;
  }
};

// The size is the anchor span times the parent size plus the size delta. The pivot lands on the
// point at the pivot's fraction of the anchor span, moved by the anchored position. For the inset
// bottom bar, the width is 1080 - 40 = 1040 and the pivot x is 540, so the left edge is 540 - 520
// = 20.
TEST_F(RectLayout, AnchorsPivotAndSizePlaceTheRectInItsParent) {
  struct Case {
    std::string what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect expected;  // canvas units; the canvas is 1080 x 1920
  };
  const std::vector<Case> cases = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0}, {440, 910, 200, 100}},
      {"centre anchor, corner pivot", {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {10, 20}, {550, 980, 200, 100}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {30, -40}, {30, 1780, 200, 100}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {0, 0}, {880, 1820, 200, 100}},
      {"pivot off the anchor corner", {1, 0}, {1, 0}, {0, 0}, {200, 100}, {-200, 0}, {880, 0, 200, 100}},
      {"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
      {"full stretch with margins", {0, 0}, {1, 1}, {.5f, .5f}, {-100, -200}, {0, 0}, {50, 100, 980, 1720}},
      {"stretch, corner pivot, moved", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {10, 0}, {10, 0, 1080, 1920}},
      {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 240}, {0, 0}, {0, 1680, 1080, 240}},
      {"bottom bar inset", {0, 0}, {1, 0}, {.5f, 0}, {-40, 120}, {0, 30}, {20, 30, 1040, 120}},
      {"left half", {0, 0}, {.5f, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 540, 1920}},
  };
  Node* canvas = MakeCanvas("Canvas");
  for (const Case& c : cases) {
    RectTransform* rt = Place(canvas, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchored);
    EXPECT_TRUE(NearRect(rt->CanvasRect(), c.expected)) << c.what;
    EXPECT_EQ(rt->AnchoredPosition(), c.anchored) << c.what;
    // Removed so that the canvas holds a single rect at a time.
    Node::DestroyImmediate(rt->GetNode());
  }
}

TEST_F(RectLayout, TheLocalPositionIsWhatTheAnchoredPositionIsReadFrom) {
  Node* canvas = MakeCanvas("Canvas");
  RectTransform* rt = Place(canvas, {0, 1}, {0, 1}, {.5f, .5f}, {100, 100}, {100, -100});
  // Top-left anchor of a canvas centred on its pivot: (-540, 960) in the canvas node's space.
  EXPECT_EQ(rt->GetNode()->LocalPosition(), (engine::Vec3{-440, 860, 0}));

  rt->GetNode()->SetLocalPosition({-340, 760, 5});
  // Read back as local position minus anchor point: (-340, 760) - (-540, 960) = (200, -200).
  EXPECT_EQ(rt->AnchoredPosition(), (Vec2{200, -200}));

  // This world point is the canvas centre, local (0, 0), so the anchored position becomes the
  // distance from the top-left anchor.
  rt->GetNode()->SetPosition({540, 960, 5});  // a fly-in to a world point
  EXPECT_EQ(rt->AnchoredPosition(), (Vec2{540, -960}));

  rt->SetAnchoredPosition({0, 0});
  EXPECT_EQ(rt->GetNode()->LocalPosition().z, 5) << "depth is not the anchored position's business";
}

TEST_F(RectLayout, ChangingAnchorsOrPivotKeepsTheAnchoredPosition) {
  Node* canvas = MakeCanvas("Canvas");
  RectTransform* rt = Place(canvas, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {10, 20});
  rt->SetPivot({0, 0});
  // The rect itself moves, from corner (450, 930) to (550, 980), because its new pivot takes over
  // the old pivot's point.
  EXPECT_TRUE(NearRect(rt->CanvasRect(), {550, 980, 200, 100}));
  rt->SetAnchors({1, 0}, {1, 0});
  // Measured from the bottom-right corner now: 1080 + 10 = 1090. The rect may leave the canvas, as
  // nothing clamps it.
  EXPECT_TRUE(NearRect(rt->CanvasRect(), {1090, 20, 200, 100}));
  EXPECT_EQ(rt->AnchoredPosition(), (Vec2{10, 20}));
}

TEST_F(RectLayout, AResizedParentCarriesItsChildrenAndGrandchildren) {
  Node* canvas = MakeCanvas("Canvas");
  RectTransform* panel = Place(canvas, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {400, 400}, {0, 0});
  RectTransform* corner = Place(panel->GetNode(), {1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -10});
  RectTransform* fill = Place(panel->GetNode(), {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0});
  RectTransform* header = Place(fill->GetNode(), {0, 1}, {1, 1}, {.5f, 1}, {0, 60}, {0, 0});

  // Only the panel is touched. The header depends on it through fill, so the change has to pass
  // down two levels.
  panel->SetSizeDelta({600, 800});

  EXPECT_TRUE(NearRect(panel->CanvasRect(), {240, 560, 600, 800}));
  // The panel's top-right corner is now (840, 1360). Ten units in and 50 units of size give (780,
  // 1300).
  EXPECT_TRUE(NearRect(corner->CanvasRect(), {780, 1300, 50, 50}));
  EXPECT_TRUE(NearRect(fill->CanvasRect(), {250, 570, 580, 780}));
  // The top of fill is at 570 + 780 = 1350, and the 60-unit header hangs below it.
  EXPECT_TRUE(NearRect(header->CanvasRect(), {250, 1290, 580, 60}));
  EXPECT_EQ(corner->AnchoredPosition(), (Vec2{-10, -10}));
}

TEST_F(RectLayout, SetSizeGivesTheSizeWhateverTheAnchorsSpan) {
  Node* canvas = MakeCanvas("Canvas");
  RectTransform* rt = Place(canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  rt->SetSize({100, 50});
  EXPECT_EQ(rt->Size(), (Vec2{100, 50}));
  // The anchors span the whole canvas, so the delta has to be negative: 100 - 1080 = -980 and 50 -
  // 1920 = -1870.
  EXPECT_EQ(rt->SizeDelta(), (Vec2{-980, -1870}));
}

TEST_F(RectLayout, ContainsFollowsRotationAndScale) {
  Node* canvas = MakeCanvas("Canvas");
  RectTransform* rt = Place(canvas, {0, 0}, {0, 0}, {.5f, .5f}, {200, 20}, {540, 960});
  EXPECT_TRUE(rt->ContainsWorldPoint({639, 960}));
  // This is exactly the top-right corner of the unrotated rect, which spans (440, 950) to (640,
  // 970).
  EXPECT_TRUE(rt->ContainsWorldPoint({640, 970})) << "edges count as inside";
  rt->GetNode()->SetLocalEulerAngles({0, 0, 90});
  EXPECT_FALSE(rt->ContainsWorldPoint({639, 960}));
  EXPECT_TRUE(rt->ContainsWorldPoint({540, 1055}));
  // After the quarter turn about the centre, width and height swap, and the world rect is the
  // upright box around the result.
  EXPECT_TRUE(NearRect(rt->WorldRect(), {530, 860, 20, 200}));
  rt->GetNode()->SetLocalScale({0, 0, 1});
  // Even the pivot point counts as outside, since a rect of zero extent has no usable inverse
  // mapping.
  EXPECT_FALSE(rt->ContainsWorldPoint({540, 960})) << "a node scaled to zero contains nothing";
}

TEST_F(RectLayout, ChildrenPlacedBeforeTheCanvasWokeKeepTheirAnchoredPositions) {
  RectTransform* bar = nullptr;
  {
    // Scene code builds the whole tree before anything wakes.
    engine::Engine::LifecycleBatch batch;
    Node* canvas = MakeCanvas("Canvas");
    bar = Place(canvas, {0, 1}, {1, 1}, {.5f, 1}, {0, 200}, {0, -10});
  }
  // Checked after the batch has closed. The bar's top is at 1920 - 10 = 1910 and its bottom 200
  // lower, at 1710.
  EXPECT_TRUE(NearRect(bar->CanvasRect(), {0, 1710, 1080, 200}));
}

}  // namespace
