#include "scenes/setting_panel_layout.h"

#include <gtest/gtest.h>

#include "data/setting_data.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "screens/setting_panel.h"
#include "support/sound_log.h"
#include "support/test_engine.h"

namespace {

using engine::Node;
using engine::Vec2;

// The dialog on a 1080 x 1920 screen (screen pixels are canvas units), driven by real taps,
// over a button standing for the board behind it.
class SettingPanelLayoutTest : public ::testing::Test {
 protected:
  SettingPanelLayoutTest() {
    engine::Screen::SetResolution(1080, 1920);
    game.Get().AddSystem<engine::InputSystem>();
    game.Get().AddSystem<engine::EventSystem>();
    game.Get().AddSystem<engine::TweenSystem>();
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    behind = MakeFullScreenButton(canvas);
    behind->onClick.AddListener([this] { ++behindClicks; });
    panel = SettingPanelLayout::Build(canvas);
  }

  // Anchors at opposite corners with no extra size stretch the button over its whole parent, so a
  // tap at any point not taken by the dialog reaches it.
  static engine::Button* MakeFullScreenButton(Node* parent) {
    Node* node = Node::Create("Behind", parent);
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    node->AddComponent<engine::Image>();
    return node->AddComponent<engine::Button>();
  }

  // World units equal screen pixels here, so the result can be handed straight to Tap.
  static Vec2 CentreOf(const Node* node) { return node->GetComponent<engine::RectTransform>()->WorldRect().Center(); }
  Node* CloseButton() const { return panel->container->FindChild("Close"); }
  bool Shown() const { return panel->GetNode()->ActiveSelf(); }

  // Scripting the tap does nothing by itself; the two frames let the systems carry it to its
  // target before the caller checks the outcome.
  void Tap(Vec2 screen) {
    engine::Input::ScriptTap(screen);
    game.Step(2);
  }

  testing_support::TestEngine game;
  testing_support::SoundLog sounds;
  engine::Ref<engine::Button> behind;
  int behindClicks = 0;
  engine::Ref<SettingPanel> panel;
};

TEST_F(SettingPanelLayoutTest, BuildsHiddenWithEveryFieldWired) {
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(panel->block->ActiveSelf());
  EXPECT_FALSE(panel->gmPanel->ActiveSelf());
  for (bool wired :
       {panel->container != nullptr, panel->btnMusic != nullptr, panel->btnSfx != nullptr, panel->btnVibrate != nullptr,
        panel->btnLvGo != nullptr, panel->btnNextLv != nullptr, panel->lvIpt != nullptr, CloseButton() != nullptr})
    EXPECT_TRUE(wired);
  EXPECT_TRUE(panel->lvIpt->GetNode()->IsDescendantOf(panel->gmPanel.Get()));
  EXPECT_TRUE(panel->btnLvGo->GetNode()->IsDescendantOf(panel->gmPanel.Get()));
  EXPECT_TRUE(panel->btnNextLv->GetNode()->IsDescendantOf(panel->gmPanel.Get()));
}

TEST_F(SettingPanelLayoutTest, EverythingFitsOnTheReferenceCanvas) {
  panel->GetNode()->SetActive(true);
  // gmPanel is built hidden, so it is switched on by hand to have its bounds checked too.
  panel->gmPanel->SetActive(true);
  // The dialog grows from nothing and overshoots, so its corners are measured after it has
  // settled.
  game.Advance(0.5f);
  const engine::Rect screen{0, 0, 1080, 1920};
  for (const Node* node : {panel->container.Get(), panel->gmPanel.Get(), CloseButton()}) {
    const engine::Rect r = node->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_TRUE(screen.Contains(r.Min()) && screen.Contains(r.Max())) << node->Name();
  }
}

TEST_F(SettingPanelLayoutTest, TapsWaitForThePopInThenReachTheSwitchesAndClose) {
  panel->GetNode()->SetActive(true);
  game.Advance(0.3f);  // the dialog is up to full size and still settling
  // At 0.3 s the overlay is still up and takes this tap, although the close button is already in
  // view.
  Tap(CentreOf(CloseButton()));
  game.Advance(0.5f);
  EXPECT_TRUE(Shown()) << "a tap during the pop-in is swallowed";

  Tap(CentreOf(panel->btnMusic->GetNode()));
  EXPECT_FALSE(panel->btnMusic->IsOn());
  EXPECT_FALSE(SettingData::MusicEnable);
  Tap(CentreOf(panel->btnVibrate->GetNode()));
  EXPECT_FALSE(SettingData::VibrateEnable);
  // Sound was not tapped, which shows that each tap reached its own switch and no neighbour.
  EXPECT_TRUE(SettingData::SoundEnable);

  Tap({60, 60});  // the dimmed margin around the dialog
  EXPECT_EQ(behindClicks, 0) << "nothing behind the dialog takes a tap";
  EXPECT_TRUE(Shown());

  // Drops the sounds of the earlier taps, so the count below covers the close button alone.
  sounds.Clear();
  Tap(CentreOf(CloseButton()));
  // Long enough for the pop-out, which hides the dialog at its end.
  game.Advance(0.4f);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(sounds.Count("Audio/Button"), 1) << "the close button clicks";
  Tap({60, 60});
  EXPECT_EQ(behindClicks, 1) << "once closed, the dialog lets taps through";
}

}  // namespace
