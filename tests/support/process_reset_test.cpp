// A process that plays one game after another (the test binary, the level tools) makes a new
// engine for each: the next game finds nothing of what the last one changed, however far it got.
#include <gtest/gtest.h>

#include <string>

#include "data/game_timer.h"
#include "data/input_util.h"
#include "data/setting_data.h"
#include "engine/core/screen.h"
#include "engine/device/culture_info.h"
#include "engine/input/input.h"
#include "engine/render/quality_settings.h"
#include "platform/launch.h"
#include "scenes/launch_scene.h"
#include "tests/support/test_game.h"

namespace {

using testing_support::TestGame;

struct ProcessSettings {
  bool multiTouch;
  bool adServiceStarted;
  std::string culture;
  int quality, width, height;
  bool fullScreen, clockPaused, forcedOverUi;

  static ProcessSettings Now() {
    return {engine::Input::multiTouchEnabled,
            Launch::_sdkEnabled,
            engine::CultureInfo::CurrentCulture().Name(),
            engine::QualitySettings::GetQualityLevel(),
            engine::Screen::Width(),
            engine::Screen::Height(),
            engine::Screen::FullScreen(),
            GameTimer::IsPause,
            InputUtil::isOnUI};
  }
};

TEST(ProcessResetTest, TheNextGameFindsWhatTheStartUpAndTheSettingsChangedPutBack) {
  ProcessSettings fresh{};
  {
    TestGame game;
    fresh = ProcessSettings::Now();
    game.Get().LoadSceneNow(LaunchScene::kIndex);
    game.Step();  // the start-up scene prepares the process: one finger, en-US, the ad service
    ASSERT_FALSE(engine::Input::multiTouchEnabled);
    ASSERT_TRUE(Launch::_sdkEnabled);
    engine::CultureInfo::SetCurrentCulture(engine::CultureInfo("de-DE"));
    SettingData::GraphicQualityLevel = 0;  // the low level also draws on a smaller screen
    ASSERT_NE(engine::Screen::Width(), fresh.width);
    GameTimer::IsPause = true;
    InputUtil::isOnUI = true;
  }
  TestGame next;
  const ProcessSettings now = ProcessSettings::Now();
  EXPECT_EQ(now.multiTouch, fresh.multiTouch);
  EXPECT_EQ(now.adServiceStarted, fresh.adServiceStarted) << "the next start-up starts the ad service again";
  EXPECT_EQ(now.culture, fresh.culture);
  EXPECT_EQ(now.quality, fresh.quality);
  EXPECT_EQ(now.width, fresh.width);
  EXPECT_EQ(now.height, fresh.height);
  EXPECT_EQ(now.fullScreen, fresh.fullScreen);
  EXPECT_EQ(now.clockPaused, fresh.clockPaused);
  EXPECT_EQ(now.forcedOverUi, fresh.forcedOverUi);
}

}  // namespace
