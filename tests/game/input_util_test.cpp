#include "data/input_util.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"  // event_system.h needs it complete
#include "support/test_engine.h"

namespace {

using engine::Input;
using engine::Node;
using engine::TouchPhase;
using engine::Vec2;
using testing_support::TestEngine;

// On the default 1080 x 1920 screen a canvas unit is a pixel and the canvas centre is (540, 960).
constexpr Vec2 kOnPanel{540, 960};
// Outside both panel sizes used below: the 200 x 200 panel covers x 440 to 640 and y 860 to 1060,
// and the 1080 x 400 one starts at y 760.
constexpr Vec2 kOffPanel{100, 100};

// The panel is given a size but no position, so it stays on the canvas centre and the size alone
// decides which points it covers.
engine::Canvas* CanvasWithPanel(const char* name, Vec2 panelSize) {
  Node* root = Node::Create(name);
  auto* canvas = root->AddComponent<engine::Canvas>();
  Node* panel = Node::Create("Panel", root);
  panel->AddComponent<engine::RectTransform>()->SetSizeDelta(panelSize);
  panel->AddComponent<engine::Image>();
  return canvas;
}

class InputUtilTest : public ::testing::Test {
 protected:
  // The places below are on the reference screen.
  InputUtilTest() { engine::Screen::SetResolution(1080, 1920); }

  // Not part of the constructor, because one test needs a game without an event system.
  void AddEventSystem() {
    game.Get().AddSystem<engine::InputSystem>();
    game.Get().AddSystem<engine::EventSystem>();
  }

  TestEngine game;
};

TEST_F(InputUtilTest, WithoutAnEventSystemOnlyTheOverrideReportsTheInterface) {
  engine::Canvas* canvas = CanvasWithPanel("Canvas", {200, 200});
  EXPECT_FALSE(InputUtil::CheckMouseOnUI());
  EXPECT_FALSE(InputUtil::IsPointerOverUIElement());
  EXPECT_FALSE(InputUtil::IsPointerOverUIElement(canvas, kOnPanel));

  InputUtil::isOnUI = true;
  EXPECT_TRUE(InputUtil::CheckMouseOnUI());
  // The override wins over the position: kOffPanel lies outside the panel, yet the answer is true.
  EXPECT_TRUE(InputUtil::IsPointerOverUIElement(canvas, kOffPanel));
  EXPECT_FALSE(InputUtil::IsPointerOverUIElement()) << "the plain test always looks";
}

TEST_F(InputUtilTest, TheMouseIsOverTheInterfaceWhenAWidgetIsUnderIt) {
  AddEventSystem();
  CanvasWithPanel("Canvas", {200, 200});
  struct Case {
    Vec2 mouse;
    bool over;
  };
  // The second case moves the mouse off again, so an answer kept from the first would fail.
  for (const Case& c : {Case{kOnPanel, true}, Case{kOffPanel, false}}) {
    Input::FeedMouseMove(c.mouse);
    game.Step();
    EXPECT_EQ(InputUtil::IsPointerOverUIElement(), c.over);
    EXPECT_EQ(InputUtil::CheckMouseOnUI(), c.over);
  }
}

TEST_F(InputUtilTest, AnyFingerOverAWidgetCounts) {
  AddEventSystem();
  CanvasWithPanel("Canvas", {200, 200});
  Input::FeedTouch(1, TouchPhase::Began, kOffPanel);
  game.Step();
  EXPECT_FALSE(InputUtil::IsPointerOverUIElement());

  // The first finger, which the pointer follows, stays off the panel.
  Input::FeedTouch(2, TouchPhase::Began, kOnPanel);
  game.Step();
  // Both fingers must be down here, or the next check would not prove that the second one is
  // looked at.
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_TRUE(InputUtil::IsPointerOverUIElement());
}

TEST_F(InputUtilTest, TheCanvasTestLooksAtThatCanvasAlone) {
  AddEventSystem();
  engine::Canvas* small = CanvasWithPanel("Canvas", {200, 200});
  engine::Canvas* wide = CanvasWithPanel("TopCanvas", {1080, 400});
  game.Step();
  // At y 1100 the point is past the small panel's edge at 1060 but within the wide one's at 1160.
  const Vec2 onWideOnly{540, 1100};
  EXPECT_TRUE(InputUtil::IsPointerOverUIElement(small, kOnPanel));
  EXPECT_FALSE(InputUtil::IsPointerOverUIElement(small, onWideOnly));
  EXPECT_TRUE(InputUtil::IsPointerOverUIElement(wide, onWideOnly));
  EXPECT_FALSE(InputUtil::IsPointerOverUIElement(wide, kOffPanel));
  // Both panels cover this point, so the false comes from the null canvas alone.
  EXPECT_FALSE(InputUtil::IsPointerOverUIElement(nullptr, kOnPanel));
}

}  // namespace
