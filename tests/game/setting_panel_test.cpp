#include "screens/setting_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "audio/audio_manager.h"
#include "data/game_data.h"
#include "data/setting_data.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "scenes/setting_panel_layout.h"
#include "support/test_engine.h"

namespace {

using engine::Node;
using engine::Prefs;
using testing_support::TestEngine;

// The game scene with only the settings dialog in it; reloading the scene is counted.
class PanelScene {
 public:
  PanelScene() {
    game.Get().AddSystem<engine::TweenSystem>();
    game.Get().RegisterScene(1, [this] { ++sceneLoads; });
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    panel = SettingPanelLayout::Build(canvas);
  }

  // The single step runs the first frame, so the overlay and the starting scale are in place for
  // the caller.
  void Open() {
    panel->GetNode()->SetActive(true);
    game.Step();
  }
  // Opens the dialog and lets the pop-in finish.
  void OpenFully() {
    Open();
    // Covers the 0.1 s wait and the whole pop-in, after which the overlay is down.
    game.Advance(0.5f);
  }
  // An empty reference counts as not shown, so this can be asked when the panel is gone.
  bool Shown() const { return panel && panel->GetNode()->ActiveSelf(); }
  float Scale() const { return panel->container->LocalScale().x; }

  TestEngine game;
  engine::Ref<SettingPanel> panel;
  int sceneLoads = 0;
};

// With the time scale at zero the dialog can move only on the unscaled clock, which is what this
// test relies on.
TEST(SettingPanel, PopsInWhilePausedThenLowersTheBlock) {
  PanelScene scene;
  engine::Time::SetTimeScale(0);  // the game is paused while a screen is open
  scene.Open();
  EXPECT_TRUE(scene.panel->block->ActiveSelf());
  EXPECT_FLOAT_EQ(scene.Scale(), 0.0f);

  scene.game.Advance(0.05f);  // 4 frames in all: 0.067 s
  EXPECT_FLOAT_EQ(scene.Scale(), 0.0f) << "the pop-in waits 0.1 s";
  float peak = 0;
  // The peak is gathered frame by frame because the overshoot is brief and its exact frame does
  // not matter. The overlay is checked on the same frames, up to 0.40 s after the start.
  while (scene.game.Get().GetClocks().unscaledTime < 0.40) {
    scene.game.Step();
    peak = std::max(peak, scene.Scale());
    EXPECT_TRUE(scene.panel->block->ActiveSelf()) << "taps are blocked while the dialog moves";
  }
  EXPECT_GT(peak, 1.0f) << "the dialog overshoots as it pops in";
  scene.game.Advance(0.1f);
  EXPECT_FLOAT_EQ(scene.Scale(), 1.0f);
  EXPECT_FALSE(scene.panel->block->ActiveSelf());
}

// The overlay goes up within the click itself, before any frame. The dialog then swells slightly,
// is small but still shown after about 0.3 s, and is hidden by about 0.4 s.
TEST(SettingPanel, CloseShrinksTheDialogThenHidesTheScreen) {
  PanelScene scene;
  engine::Time::SetTimeScale(0);
  scene.OpenFully();
  scene.panel->OnClickClose();
  EXPECT_TRUE(scene.panel->block->ActiveSelf());
  scene.game.Step();
  EXPECT_GT(scene.Scale(), 1.0f) << "the dialog draws back before it shrinks away";

  scene.game.Advance(0.28f);
  EXPECT_TRUE(scene.Shown());
  EXPECT_LT(scene.Scale(), 1.0f);
  scene.game.Advance(0.1f);
  EXPECT_FALSE(scene.Shown());
  EXPECT_NEAR(scene.Scale(), 0.0f, 1e-6f);
}

// Hiding the node by hand interrupts the pop-out 0.1 s in. If it were left running, its end would
// fall inside the 0.5 s of OpenFully and hide the reopened dialog.
TEST(SettingPanel, ReopeningWhileAnOldPopOutRunsStaysOpen) {
  PanelScene scene;
  scene.OpenFully();
  scene.panel->OnClickClose();
  scene.game.Advance(0.1f);
  // The controller hides its screens at once (a win, a time-out) and the player reopens.
  scene.panel->GetNode()->SetActive(false);
  scene.OpenFully();
  EXPECT_TRUE(scene.Shown());
  EXPECT_FLOAT_EQ(scene.Scale(), 1.0f);
}

// The first showing has music off, sound on and vibration off; the second has each of them the
// other way round, so a toggle that kept its old state would be caught.
TEST(SettingPanel, TogglesShowTheSettingsOnEveryShowing) {
  PanelScene scene;
  SettingData::MusicEnable = false;
  SettingData::VibrateEnable = false;
  scene.OpenFully();
  EXPECT_FALSE(scene.panel->btnMusic->IsOn());
  EXPECT_TRUE(scene.panel->btnSfx->IsOn());
  EXPECT_FALSE(scene.panel->btnVibrate->IsOn());

  scene.panel->OnClickClose();
  scene.game.Advance(0.5f);
  SettingData::MusicEnable = true;
  SettingData::SoundEnable = false;
  Prefs::SetInt("VibrateEnable", 1);  // vibration is read from the store every time
  scene.OpenFully();
  EXPECT_TRUE(scene.panel->btnMusic->IsOn());
  EXPECT_FALSE(scene.panel->btnSfx->IsOn());
  EXPECT_TRUE(scene.panel->btnVibrate->IsOn());
  // Two showings have passed by now, so hooking up the handlers at each one would give a count of
  // 2.
  for (const engine::Toggle* toggle :
       {scene.panel->btnMusic.Get(), scene.panel->btnSfx.Get(), scene.panel->btnVibrate.Get()})
    EXPECT_EQ(toggle->onValueChanged.ListenerCount(), 1u) << "handlers are hooked up once, not per showing";
}

// The toggles are clicked directly, without the event system, so just the path from toggle to
// setting is under test.
TEST(SettingPanel, FlippingTheTogglesWritesTheSettingsAtOnce) {
  PanelScene scene;
  scene.OpenFully();
  scene.panel->btnMusic->OnPointerClick();
  scene.panel->btnSfx->OnPointerClick();
  scene.panel->btnVibrate->OnPointerClick();

  EXPECT_FLOAT_EQ(AudioManager::Instance()->BgMusicVolume(), 0.0f) << "the music falls silent at once";
  EXPECT_FLOAT_EQ(AudioManager::Instance()->SoundVolume(), 0.0f);
  // The default of -1 keeps an absent key from passing as a stored 0.
  EXPECT_EQ(Prefs::GetInt("MusicEnable", -1), 0);
  EXPECT_EQ(Prefs::GetInt("SoundEnable", -1), 0);
  EXPECT_EQ(Prefs::GetInt("VibrateEnable", -1), 0);

  scene.panel->OnClickClose();
  scene.game.Advance(0.5f);
  scene.OpenFully();
  EXPECT_FALSE(scene.panel->btnMusic->IsOn());
  EXPECT_FALSE(scene.panel->btnSfx->IsOn());
  EXPECT_FALSE(scene.panel->btnVibrate->IsOn());
}

// The field holds 37, which OnClickLvGo accepts in the next test, so it is the button that does
// nothing here and not the text that is refused.
TEST(SettingPanel, ReleaseBuildHidesTheGmPanelAndItsButtonsDoNothing) {
  PanelScene scene;
  GameData::CurrLevent = 5;
  scene.OpenFully();
  EXPECT_FALSE(scene.panel->gmPanel->ActiveSelf());

  scene.panel->lvIpt->SetText("37");
  scene.panel->btnLvGo->OnPointerClick();
  scene.panel->btnNextLv->OnPointerClick();
  // A scene load would come with the next frame, so the count is read after one.
  scene.game.Step();
  EXPECT_EQ(GameData::CurrLevent, 5);
  EXPECT_EQ(scene.sceneLoads, 0);
  EXPECT_TRUE(scene.Shown());

  // Still hidden on later showings.
  scene.panel->OnClickClose();
  scene.game.Advance(0.5f);
  scene.OpenFully();
  EXPECT_FALSE(scene.panel->gmPanel->ActiveSelf());
}

TEST(SettingPanel, LevelJumpTakesWholeNumbersClampedToTheLevels) {
  struct Case {
    const char* typed;
    std::optional<int> level;  // none: the text is refused and nothing happens
  };
  const Case cases[] = {
      {"0", 1},     {"1", 1},     {"-5", 1},    {"37", 37},          {"500", 119},        {"119", 119},
      {"120", 119}, {" 42 ", 42}, {"\t8\n", 8}, {"+7", 7},           {"2147483647", 119}, {"-2147483648", 1},
      {"12a", {}},  {"", {}},     {"   ", {}},  {"99999999999", {}}, {"2147483648", {}},  {"-2147483649", {}},
      {"+-3", {}},  {"4 2", {}},  {"+", {}},    {"3.0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    PanelScene scene;
    GameData::CurrLevent = 5;
    GameData::LevelEnterCount = 3;
    scene.OpenFully();
    scene.panel->lvIpt->SetText(c.typed);
    scene.panel->OnClickLvGo();
    EXPECT_EQ(scene.Shown(), !c.level) << "a jump hides the screen at once";
    scene.game.Step();
    EXPECT_EQ(GameData::CurrLevent, c.level.value_or(5));
    EXPECT_EQ(scene.sceneLoads, c.level ? 1 : 0);
    EXPECT_EQ(GameData::LevelEnterCount, 3) << "the per-level counters stay";
  }
}

// Unlike the typed jump, stepping on from 119 gives 120. The result is read from the store under
// its own key.
TEST(SettingPanel, NextLevelAddsOneWithoutClamp) {
  for (int from : {5, 119}) {
    PanelScene scene;
    GameData::CurrLevent = from;
    scene.OpenFully();
    scene.panel->OnClickNextLv();
    EXPECT_FALSE(scene.Shown());
    scene.game.Step();
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", 0), from + 1);
    EXPECT_EQ(scene.sceneLoads, 1);
  }
}

}  // namespace
