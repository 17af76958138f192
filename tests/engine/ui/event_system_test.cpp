#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using engine::Button;
using engine::CanvasGroup;
using engine::EventSystem;
using engine::Node;
using engine::Vec2;

namespace {

class HitTest : public ui_testing::UiTest {
 protected:
  // Names come back topmost first, so the expected lists read from front to back.
  std::vector<std::string> HitNames(Vec2 screen) {
    std::vector<std::string> names;
    for (auto* g : EventSystem::Current()->RaycastAll(screen)) names.push_back(g->GetNode()->Name());
    return names;
  }
};

TEST_F(HitTest, LaterSiblingsAndDeeperChildrenAreOnTop) {
  Node* canvas = MakeCanvas("Canvas");
  Node* panel = MakeImage(canvas, "panel", {540, 960}, {1000, 1000})->GetNode();
  // Child positions count from the parent's lower-left corner. The panel's corner is at (40, 460),
  // so (500, 500) inside it is again canvas point (540, 960).
  MakeImage(panel, "inPanel", {500, 500});  // child: drawn after its parent
  MakeImage(canvas, "later", {540, 960});
  MakeImage(canvas, "elsewhere", {100, 100});
  EXPECT_EQ(HitNames({540, 960}), (std::vector<std::string>{"later", "inPanel", "panel"}));
  EXPECT_EQ(HitNames({100, 100}), (std::vector<std::string>{"elsewhere"}));
  // The panel ends at x = 1040 and y = 1460, so this point lies beyond it.
  EXPECT_TRUE(HitNames({1070, 1910}).empty());
}

TEST_F(HitTest, CanvasSortingOrderDecidesAndEqualOrdersFollowRootOrder) {
  Node* top = MakeCanvas("TopCanvas", 10);
  Node* first = MakeCanvas("Canvas", 0);
  Node* second = MakeCanvas("Second", 0);
  MakeImage(top, "top", {540, 960});
  MakeImage(first, "first", {540, 960});
  MakeImage(second, "second", {540, 960});
  EXPECT_EQ(HitNames({540, 960}), (std::vector<std::string>{"top", "second", "first"}));
  top->GetComponent<engine::Canvas>()->SetSortingOrder(-1);
  EXPECT_EQ(HitNames({540, 960}), (std::vector<std::string>{"second", "first", "top"}));
}

TEST_F(HitTest, ACanvasInsideAnotherCanvasIsPartOfIt) {
  Node* canvas = MakeCanvas("Canvas");
  Node* popup = MakeRect(canvas, "popup", {540, 960}, {600, 600});
  popup->AddComponent<engine::Canvas>()->SetSortingOrder(50);
  MakeImage(popup, "inPopup", {300, 300});
  MakeImage(canvas, "afterPopup", {540, 960});
  EXPECT_EQ(HitNames({540, 960}), (std::vector<std::string>{"afterPopup", "inPopup"}));
  EXPECT_EQ(engine::Canvas::InDrawOrder().size(), 1u);
}

TEST_F(HitTest, WhatThePointerPassesThrough) {
  Node* canvas = MakeCanvas("Canvas");
  MakeImage(canvas, "bottom", {540, 960});
  struct Case {
    std::string what;
    void (*setUp)(Node* cover);
  };
  const std::vector<Case> cases = {
      {"inactive node", [](Node* n) { n->SetActive(false); }},
      {"inactive parent", [](Node* n) { n->Parent()->SetActive(false); }},
      {"disabled graphic", [](Node* n) { n->GetComponent<engine::Image>()->SetEnabled(false); }},
      {"not a raycast target", [](Node* n) { n->GetComponent<engine::Image>()->raycastTarget = false; }},
      {"group not blocking raycasts",
       [](Node* n) { n->Parent()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"fully transparent group", [](Node* n) { n->Parent()->AddComponent<CanvasGroup>()->alpha = 0; }},
      {"scaled to zero",
       [](Node* n) {
         n->SetLocalScale({0, 0, 1});
       }},
      {"inactive canvas", [](Node* n) { n->Parent()->Parent()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    Node* holder = MakeCanvas("Cover", 1);
    Node* group = Node::Create("group", holder);
    auto* stretched = group->AddComponent<engine::RectTransform>();
    stretched->SetAnchors({0, 0}, {1, 1});
    stretched->SetSizeDelta({0, 0});
    Node* cover = MakeImage(group, "cover", {540, 960})->GetNode();
    ASSERT_EQ(TopHit({540, 960}), "cover") << c.what;
    c.setUp(cover);
    EXPECT_EQ(TopHit({540, 960}), "bottom") << c.what;
    Node::DestroyImmediate(holder);
  }
}

// Transparency of the graphic itself does not stop hits, which allows invisible blockers. Only the
// group's alpha can let the pointer through, and 0.01 is still enough to block.
TEST_F(HitTest, InvisibleBlockersAndOpaqueGroupsStillCatchThePointer) {
  Node* canvas = MakeCanvas("Canvas");
  MakeImage(canvas, "bottom", {540, 960});
  auto* blocker = MakeImage(canvas, "blocker", {540, 960});
  blocker->color.a = 0;
  EXPECT_EQ(TopHit({540, 960}), "blocker");
  blocker->GetNode()->AddComponent<CanvasGroup>()->alpha = 0.01f;
  EXPECT_EQ(TopHit({540, 960}), "blocker");
}

TEST_F(HitTest, LabelsLetThePointerThrough) {
  Node* canvas = MakeCanvas("Canvas");
  MakeImage(canvas, "button", {540, 960});
  // The label comes after the image and would be on top if text took part in raycasts.
  MakeRect(canvas, "label", {540, 960}, {200, 100})->AddComponent<engine::Text>()->text = "OK";
  EXPECT_EQ(TopHit({540, 960}), "button");
}

TEST_F(HitTest, PointerOverUiFollowsTheMouseAndEachFinger) {
  Node* canvas = MakeCanvas("Canvas");
  // The bar is 240 high around y = 1800, so it covers y from 1680 to 1920 across the full width.
  MakeImage(canvas, "hud", {540, 1800}, {1080, 240});
  EventSystem& events = *EventSystem::Current();

  engine::Input::FeedMouseMove({540, 1800});
  game.Step();
  EXPECT_TRUE(events.IsPointerOverGameObject());
  engine::Input::FeedMouseMove({540, 500});
  game.Step();
  EXPECT_FALSE(events.IsPointerOverGameObject());

  engine::Input::FeedTouch(4, engine::TouchPhase::Began, {100, 1850});
  engine::Input::FeedTouch(5, engine::TouchPhase::Began, {100, 100});
  game.Step();
  // The last mouse position fed, (540, 500), is off the bar, so this answer has to come from the
  // touches. One finger over the UI is enough.
  EXPECT_TRUE(events.IsPointerOverGameObject());
  EXPECT_TRUE(events.IsPointerOverGameObject(4));
  EXPECT_FALSE(events.IsPointerOverGameObject(5));
  EXPECT_FALSE(events.IsPointerOverGameObject(6)) << "a finger that is not down is over nothing";
}

// Provides one button whose clicks are counted. The member order matters: the button's initialiser
// uses canvas and binds to clicks, so both must be initialised before it.
class ClickTest : public ui_testing::UiTest {
 protected:
  ClickTest() : canvas(MakeCanvas("Canvas")), button(MakeButton(canvas, "button", {540, 960}, clicks)) {}

  Node* canvas;
  int clicks = 0;
  Button* button;
};

TEST_F(ClickTest, ClickNeedsPressAndReleaseOnTheSameWidget) {
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);

  Press({540, 960});
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(clicks, 1) << "the click comes with the release";
  Release({900, 100});
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 1) << "dragged off: cancelled";

  Press({900, 100});
  Release({540, 960});
  EXPECT_EQ(clicks, 1) << "released on it without having pressed it";

  int otherClicks = 0;
  MakeButton(canvas, "other", {540, 400}, otherClicks);
  // Both buttons see half of a click here, and neither half may count.
  Press({540, 960});
  Release({540, 400});
  EXPECT_EQ(clicks, 1) << "pressed it, released on another";
  EXPECT_EQ(otherClicks, 0) << "released on it, pressed another";
}

TEST_F(ClickTest, OverlappingButtonsOnlyTheTopOneIsClicked) {
  int topClicks = 0;
  MakeButton(canvas, "top", {600, 960}, topClicks);
  Tap({620, 960});
  EXPECT_EQ(topClicks, 1);
  EXPECT_EQ(clicks, 0);
  Tap({460, 960});
  EXPECT_EQ(clicks, 1) << "the lower button still answers where it is uncovered";
}

TEST_F(ClickTest, AWidgetOnAnAncestorTakesClicksOnItsChildren) {
  // The icon becomes the topmost hit at the tapped point but handles no clicks itself, so the
  // click has to travel up to the button.
  MakeImage(button->GetNode(), "icon", {100, 50}, {40, 40});
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

// The second button sits directly underneath on a canvas with order -1. It would receive the tap
// if a blocked widget let the pointer through.
TEST_F(ClickTest, ANonInteractableWidgetSwallowsThePressWithoutClicking) {
  int belowClicks = 0;
  Node* holder = MakeCanvas("Below", -1);
  MakeButton(holder, "below", {540, 960}, belowClicks);
  struct Case {
    std::string what;
    void (*block)(Button* b);
    // Must fully undo block, because all cases share the same button.
    void (*unblock)(Button* b);
  };
  const std::vector<Case> cases = {
      {"interactable off", [](Button* b) { b->interactable = false; }, [](Button* b) { b->interactable = true; }},
      {"group interactable off",
       [](Button* b) { b->GetNode()->Parent()->AddComponent<CanvasGroup>()->interactable = false; },
       [](Button* b) { Node::DestroyImmediate(b->GetNode()->Parent()->GetComponent<CanvasGroup>()); }},
  };
  for (const Case& c : cases) {
    c.block(button);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0) << c.what;
    EXPECT_EQ(belowClicks, 0) << c.what << ": nothing under a drawn widget is reached";
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverGameObject()) << c.what;
    c.unblock(button);
    // Shows that the block, and not some other state, stopped the first tap.
    Tap({540, 960});
    EXPECT_EQ(clicks, 1) << c.what;
    // Reset so that the next case can again expect exactly 0 and then 1.
    clicks = 0;
  }
}

// Interactable is looked at again on release, so having been on at the press is not enough.
TEST_F(ClickTest, TurningInteractableOffBetweenPressAndReleaseCancelsTheClick) {
  Press({540, 960});
  button->interactable = false;
  Release({540, 960});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ClickTest, InactiveAndDisabledWidgetsReceiveNoClicks) {
  Press({540, 960});
  button->GetNode()->SetActive(false);
  Release({540, 960});
  // Switched back on only after the release. The earlier press must not be completed by the
  // widget's return.
  button->GetNode()->SetActive(true);
  EXPECT_EQ(clicks, 0) << "deactivated while pressed";

  button->SetEnabled(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, 0) << "disabled button component";

  button->SetEnabled(true);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

// Listeners run in the order they were added: the fixture's counter, the one that destroys the
// node, then the last counter. The call must therefore survive the loss of the button that owns
// the event.
TEST_F(ClickTest, AButtonDestroyedByItsOwnClickIsSafe) {
  int later = 0;
  // Fetched up front and captured by value, since button dangles once the node is destroyed.
  Node* node = button->GetNode();
  button->onClick.AddListener([node] { Node::DestroyImmediate(node); });
  button->onClick.AddListener([&later] { ++later; });
  // The reference turns null when its node is destroyed, which makes the destruction checkable
  // without touching freed memory.
  engine::Ref<Node> ref(node);
  Tap({540, 960});
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(later, 1) << "listeners registered before the click all run";
  Tap({540, 960});
  EXPECT_FALSE(EventSystem::Current()->IsPointerOverGameObject());
}

TEST_F(ClickTest, AButtonDestroyedBetweenPressAndReleaseIsForgotten) {
  Press({540, 960});
  // The event system still remembers the press at this point and must drop it rather than call
  // into the destroyed button.
  Node::DestroyImmediate(button->GetNode());
  Release({540, 960});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ClickTest, TheTargetGraphicShowsTheWidgetState) {
  const auto& colors = button->colors;
  auto* image = button->GetNode()->GetComponent<engine::Image>();
  game.Step();
  EXPECT_EQ(image->Tint(), colors.normalColor);
  Press({540, 960});
  EXPECT_EQ(image->Tint(), colors.pressedColor);
  Release({540, 960});
  EXPECT_EQ(image->Tint(), colors.normalColor);
  button->interactable = false;
  game.Step();
  EXPECT_EQ(image->Tint(), colors.disabledColor);
  // The image's own alpha and the group alpha are both 1 here, so the tint's alpha comes through
  // unchanged.
  EXPECT_EQ(image->EffectiveColor().a, colors.disabledColor.a);
}

TEST_F(ClickTest, PressesReachTheUiBeforeTheFramesUpdates) {
  // Game code reading the pointer in Update must already see the UI's answer for this frame.
  struct Probe : engine::Component {
    bool overUi = false;
    void Update() override {
      if (engine::Input::GetMouseButtonDown(0)) overUi = EventSystem::Current()->IsPointerOverGameObject();
    }
  };
  auto* probe = Node::Create("probe")->AddComponent<Probe>();
  Press({540, 960});
  EXPECT_TRUE(probe->overUi);
  EXPECT_TRUE(button->IsPressed());
}

}  // namespace
