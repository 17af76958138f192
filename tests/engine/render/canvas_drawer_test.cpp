#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/recording_device.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/test_engine.h"

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

// Every picture below is a plain rectangle (one draw, no shadow) told apart by its colour's red.
Color Marked(int id) { return {id / 100.0f, 0.5f, 0.5f, 1}; }
// Adding 0.5 before the cast rounds to the nearest number. Dividing by 100 and multiplying back
// may give 10.9999 for mark 11, which a bare cast would turn into 10.
int MarkOf(const engine::TextureDraw& d) { return static_cast<int>(d.tint.r * 100.0f + 0.5f); }

class CanvasDrawerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(540, 960);  // half the reference canvas: 0.5 pixels a unit
    Node* cam = Node::Create("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
  }

  Node* CanvasNode(const std::string& name, int order) {
    Node* n = Node::Create(name);
    n->AddComponent<engine::Canvas>()->SetSortingOrder(order);
    return n;
  }
  Node* Ui(const std::string& name, Node* parent, Vec2 position = {0, 0}, Vec2 size = {100, 100}) {
    Node* n = Node::Create(name, parent);
    auto* rt = n->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return n;
  }
  engine::Image* Picture(Node* n, int mark) {
    auto* image = n->AddComponent<engine::Image>();
    image->sprite.kind = engine::SpriteKind::Rect;
    image->color = Marked(mark);
    return image;
  }
  engine::SpriteRenderer* WorldSprite(Node* n, int mark) {
    auto* r = n->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite{engine::SpriteKind::Rect, {1, 1}};
    r->color = Marked(mark);
    return r;
  }
  std::vector<int> Frame() {
    game.Step();
    std::vector<int> marks;
    for (const auto& d : device.draws) marks.push_back(MarkOf(d));
    return marks;
  }

  // The device outlives the engine whose render system draws into it.
  testing_support::RecordingDevice device;
  testing_support::TestEngine game;
  // Members initialise in declaration order and before SetUp, so the render system is already in
  // the engine when the camera is created.
  engine::RenderSystem& renderer = game.Get().AddSystem<engine::RenderSystem>(&device);
};

// The nodes are created in nearly the reverse of the expected order: the canvas with order 5 first
// and the world sprite last. Inside a canvas a parent comes before its child, and that child
// before the parent's next sibling, hence 10, 11, 12.
TEST_F(CanvasDrawerTest, CanvasesDrawOverTheWorldInSortOrderAndChildOrder) {
  Node* top = CanvasNode("Top", 5);
  Picture(Ui("t", top), 50);
  Node* hud = CanvasNode("Hud", 0);
  Node* panel = Ui("panel", hud);
  Picture(panel, 10);
  Picture(Ui("panel.child", panel), 11);
  Picture(Ui("later", hud), 12);
  WorldSprite(Node::Create("world"), 1)->sortingLayerName = "UI";  // a sorting layer is not a canvas
  EXPECT_EQ(Frame(), (std::vector<int>{1, 10, 11, 12, 50}));
}

// Covers an inactive widget and its child, a disabled image, a group with zero alpha and an
// inactive canvas. The one plain picture shows that the canvas itself still draws.
TEST_F(CanvasDrawerTest, HiddenWidgetsAreNotDrawn) {
  Node* canvas = CanvasNode("Canvas", 0);
  Picture(Ui("shown", canvas), 10);
  Node* off = Ui("off", canvas);
  Picture(off, 11);
  Picture(Ui("off.child", off), 12);
  off->SetActive(false);
  Picture(Ui("disabled", canvas), 13)->SetEnabled(false);
  Node* groupOff = Ui("invisible", canvas);
  groupOff->AddComponent<engine::CanvasGroup>()->alpha = 0;
  Picture(groupOff, 14);
  CanvasNode("OffCanvas", 9)->SetActive(false);
  Picture(Ui("onOffCanvas", Node::Find("OffCanvas")), 15);
  EXPECT_EQ(Frame(), (std::vector<int>{10}));
}

// Both groups and the picture's own alpha count: 0.8 × 0.5 × 0.5 = 0.2.
TEST_F(CanvasDrawerTest, GroupAlphaMultipliesDownTheTree) {
  Node* canvas = CanvasNode("Canvas", 0);
  Node* outer = Ui("outer", canvas);
  outer->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
  Node* inner = Ui("inner", outer);
  inner->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
  Picture(inner, 10)->color.a = 0.8f;
  ASSERT_EQ(Frame().size(), 1u);
  EXPECT_NEAR(device.draws[0].tint.a, 0.2f, 1e-4f);
}

TEST_F(CanvasDrawerTest, ImageFillsItsRectOnTheDeviceAtAnyScreenResolution) {
  Node* canvas = CanvasNode("Canvas", 0);
  Picture(Ui("image", canvas, {100, 0}, {200, 100}), 10);
  // The device has 540 × 960 pixels whatever resolution the game runs at: 200 × 100 units, 100
  // units right of the canvas centre, always make a 100 × 50 pixel quad centred at (320, 480),
  // counting rows from the top.
  for (const Vec2 screen : {Vec2{540, 960}, Vec2{1080, 1920}, Vec2{810, 1440}}) {
    SCOPED_TRACE(std::to_string(screen.x));
    engine::Screen::SetResolution(static_cast<int>(screen.x), static_cast<int>(screen.y));
    ASSERT_EQ(Frame().size(), 1u);
    const auto& d = device.draws[0];
    EXPECT_NEAR(d.centre.x, 320, 0.01f);
    EXPECT_NEAR(d.centre.y, 480, 0.01f);
    EXPECT_NEAR(d.size.x, 100, 0.5f);  // a plain rectangle is a fill: no texture, no padding
    EXPECT_TRUE(d.fill);
  }
}

// The quarter is cut from the bar at the chosen end: from the left it covers x 170 to 220, centred
// at 195, and from the right 320 to 370, centred at 345.
TEST_F(CanvasDrawerTest, FilledImageShowsItsShareFromTheChosenSide) {
  Node* canvas = CanvasNode("Canvas", 0);
  auto* bar = Picture(Ui("bar", canvas, {0, 0}, {400, 40}), 10);
  bar->type = engine::Image::Type::Filled;
  bar->SetFillAmount(0.25f);
  struct Case {
    engine::Image::FillOrigin origin;
    float centreX;
  };
  // The bar spans x 170..370 in pixels; a quarter of it is 50 pixels at one end.
  for (const Case c : {Case{engine::Image::FillOrigin::Left, 195}, Case{engine::Image::FillOrigin::Right, 345}}) {
    bar->fillOrigin = c.origin;
    ASSERT_EQ(Frame().size(), 1u);
    // A partly filled bar is exactly its share wide, without the padding that a whole picture's
    // quad has.
    EXPECT_NEAR(device.draws[0].size.x, 50, 0.01f);
    EXPECT_NEAR(device.draws[0].centre.x, c.centreX, 0.01f);
  }
  // An empty bar produces no draw at all, not one of zero width.
  bar->SetFillAmount(0);
  EXPECT_TRUE(Frame().empty());
}

TEST_F(CanvasDrawerTest, WorldContentUnderAWidgetIsDrawnInPlaceAndSorted) {
  Node* canvas = CanvasNode("Canvas", 0);
  Node* container = Ui("container", canvas);
  Picture(container, 10);
  Node* level = Node::Create("level", container);  // a plain node: world content
  level->SetLocalScale({40, 40, 40});
  WorldSprite(Node::Create("high", level), 21)->sortingOrder = 260;
  WorldSprite(Node::Create("low", level), 20)->sortingOrder = 251;
  Picture(Ui("after", canvas), 30);
  EXPECT_EQ(Frame(), (std::vector<int>{10, 20, 21, 30}));
  // One world unit scaled by 40 and by the canvas's 0.5: 20 pixels (a fill, without padding).
  EXPECT_NEAR(device.draws[1].size.y, 20, 0.5f);
}

TEST_F(CanvasDrawerTest, TextIsRenderedOnceAndPlacedByItsAlignment) {
  Node* canvas = CanvasNode("Canvas", 0);
  Node* label = Ui("label", canvas, {0, 0}, {400, 200});
  auto* text = label->AddComponent<engine::Text>();
  text->text = "LEVEL 7";
  text->fontSize = 40;  // 20 pixels; the recording device makes lines 7 × 10 + 1 wide, 21 high
  text->alignment = engine::Text::Alignment::UpperLeft;
  // Three frames with unchanged text must share one rendered texture, so the count stays at 1.
  game.Step(3);
  EXPECT_EQ(renderer.Texts()->RenderCount(), 1);
  ASSERT_EQ(device.draws.size(), 1u);
  // The rect spans x 170..370 and rows 430..530 in pixels.
  EXPECT_NEAR(device.draws[0].centre.x, 170 + 71 / 2.0f, 0.01f);
  // The text block is 71 × 21 pixels, so its centre lies half of that in from the rect's upper
  // left corner, at (205.5, 440.5).
  EXPECT_NEAR(device.draws[0].centre.y, 430 + 21 / 2.0f, 0.01f);
  text->alignment = engine::Text::Alignment::LowerRight;
  // The new string needs a new texture. Alignment and string change before the same frame, and
  // together they cost a single render.
  text->text = "LEVEL 8";
  game.Step();
  EXPECT_EQ(renderer.Texts()->RenderCount(), 2);
  EXPECT_NEAR(device.draws[0].centre.x, 370 - 71 / 2.0f, 0.01f);
  EXPECT_NEAR(device.draws[0].centre.y, 530 - 21 / 2.0f, 0.01f);
}

TEST_F(CanvasDrawerTest, TextEffectsDrawBehindTheLetters) {
  Node* canvas = CanvasNode("Canvas", 0);
  auto* text = Ui("label", canvas)->AddComponent<engine::Text>();
  text->text = "Next\nLevel";
  text->color = Marked(40);
  text->effectColor = Marked(41);
  struct Case {
    engine::Text::Effect effect;
    size_t drawsPerLine;
  };
  // The text has two lines, so a frame holds two draws without an effect and four with one. Even
  // an outline adds a single draw per line.
  for (const Case c : {Case{engine::Text::Effect::None, 1}, Case{engine::Text::Effect::Shadow, 2},
                       Case{engine::Text::Effect::Outline, 2}}) {
    text->effect = c.effect;
    const auto marks = Frame();
    ASSERT_EQ(marks.size(), 2 * c.drawsPerLine);
    EXPECT_EQ(marks[c.drawsPerLine - 1], 40);  // the letters come last on each line
    // With an effect, the first draw of a line carries the effect colour, 41; without one it is
    // the letters themselves.
    EXPECT_EQ(marks[0], c.drawsPerLine == 1 ? 40 : 41);
  }
  // Two lines stack downwards.
  EXPECT_LT(device.draws.front().centre.y, device.draws.back().centre.y);
}

TEST_F(CanvasDrawerTest, AShrinkingCaptionFitsItsRectAndAShortOneKeepsItsSize) {
  Node* canvas = CanvasNode("Canvas", 0);
  // 100 units of rect: 50 pixels. At 40 units (20 pixels) the recording device makes a line
  // 10 pixels a letter wide and 21 high.
  auto* text = Ui("caption", canvas, {0, 0}, {100, 100})->AddComponent<engine::Text>();
  text->fontSize = 40;
  struct Case {
    const char* text;
    bool shrink;
    float width, height;
  };
  for (const Case c :
       {Case{"OK", true, 21, 21}, Case{"REVIVE +60s", false, 111, 21}, Case{"REVIVE +60s", true, 50, 10}}) {
    SCOPED_TRACE(std::string(c.text) + (c.shrink ? " shrinking" : " as set"));
    text->text = c.text;
    text->shrinkToFit = c.shrink;
    Frame();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].size.x, c.width);
    EXPECT_EQ(device.draws[0].size.y, c.height);
    EXPECT_NEAR(device.draws[0].centre.x, 270, 0.01f) << "still centred";
  }
}

TEST_F(CanvasDrawerTest, AWidgetPoppingInPaintsAFewPicturesAndEndsAtItsOwnSize) {
  Node* canvas = CanvasNode("Canvas", 0);
  Node* container = Ui("container", canvas);
  auto* panel = Picture(Ui("panel", container, {0, 0}, {600, 400}), 10);
  panel->sprite.kind = engine::SpriteKind::Panel;  // casts a shadow: two draws
  auto* title = Ui("title", container, {0, 0}, {400, 100})->AddComponent<engine::Text>();
  title->text = "SETTINGS";
  title->fontSize = 60;
  // Grows every frame for a third of a second, overshoots a little, then comes to rest.
  std::vector<float> scales;
  for (int i = 1; i <= 20; ++i) scales.push_back(1.08f * i / 20.0f);
  for (float s : {1.06f, 1.04f, 1.02f, 1.0f, 1.0f, 1.0f}) scales.push_back(s);
  for (float s : scales) {
    container->SetLocalScale({s, s, 1});
    game.Step();
  }
  const long painted = renderer.Cache()->PaintCount(), set = renderer.Texts()->RenderCount();
  // The layout's picture and a few halves of it, for the panel and its shadow; not one a frame.
  EXPECT_LE(painted, 2 * 5);
  EXPECT_LE(set, 5);
  // At rest it is drawn from the picture at its own size: 300 × 200 pixels plus the padding.
  ASSERT_FALSE(device.draws.empty());
  const auto& body = device.draws[1];
  EXPECT_NEAR(body.size.y - (body.size.x - 300), 200, 0.5f);
  EXPECT_NEAR(device.draws.back().size.y, 31, 0.01f) << "the title set at 30 pixels, drawn 1:1";
  game.Step(5);
  EXPECT_EQ(renderer.Cache()->PaintCount(), painted) << "nothing more painted at rest";
  EXPECT_EQ(renderer.Texts()->RenderCount(), set);
}

TEST_F(CanvasDrawerTest, AHiddenScreenIsPaintedAheadAFewTexturesAFrameAndOpensWithNothingToPaint) {
  Node* canvas = CanvasNode("Canvas", 0);
  Node* screen = Ui("screen", canvas);
  for (int i = 0; i < 6; ++i) {
    auto* card = Picture(Ui("card" + std::to_string(i), screen, {0, i * 10.0f}, {700, 700 + 20.0f * i}), 10);
    card->sprite.kind = engine::SpriteKind::Panel;
  }
  Node* button = Ui("button", screen, {0, -300}, {400, 120});
  Picture(button, 11)->sprite.kind = engine::SpriteKind::Button;
  auto* caption = Ui("caption", button)->AddComponent<engine::Text>();
  caption->text = "NEXT";
  caption->fontSize = 60;
  button->SetLocalScale({0, 0, 1});  // where its pop-in starts
  screen->SetActive(false);
  game.Step();
  renderer.Prepaint(screen);
  std::vector<long> painted;
  for (int frame = 0; frame < 10 && renderer.Prepainting(); ++frame) {
    game.Step();
    painted.push_back(renderer.Cache()->PaintCount());
  }
  EXPECT_FALSE(renderer.Prepainting()) << "all of it painted within ten frames";
  ASSERT_GE(painted.size(), 2u) << "spread over frames: six cards with their shadows are too much for one";
  EXPECT_TRUE(device.draws.empty()) << "nothing of the hidden screen is drawn";
  const long ahead = renderer.Cache()->PaintCount(), letters = renderer.Texts()->RenderCount();
  EXPECT_EQ(letters, 1);
  // Opened, its pop-in run to the end: drawn from what was painted ahead.
  screen->SetActive(true);
  for (float s : {0.3f, 0.7f, 1.0f}) {
    button->SetLocalScale({s, s, 1});
    game.Step();
  }
  // Only the half-size picture its first scale is drawn from (the button and its shadow, its
  // caption); 0.7 and 1 draw from the layout's own.
  EXPECT_EQ(renderer.Cache()->PaintCount() - ahead, 2);
  EXPECT_EQ(renderer.Texts()->RenderCount() - letters, 1);
}

}  // namespace
