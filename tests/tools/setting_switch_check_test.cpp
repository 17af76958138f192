// The soak's check that a settings switch turned over by a tap is kept in the preference store,
// which is what the next start of the game reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/setting_data.h"
#include "engine/core/node.h"
#include "engine/store/prefs.h"
#include "engine/ui/toggle.h"
#include "game/game_manager.h"
#include "screens/setting_panel.h"
#include "tests/support/test_game.h"
#include "tools/soak/random_play.h"
#include "tools/soak/setting_switch_check.h"

namespace {

using testing_support::TestGame;

constexpr const char* kMusicSwitch = "/Canvas/GameManager/SettingPanel/Container/Music/Content/Switch";

// The settings screen open on a level, its pop-in over.
SettingPanel& OpenSettings(TestGame& game) {
  game.MarkDailyRewardClaimed();
  game.StartLevel(3);
  game.TapUi("/Canvas/GameManager/GamePanel/Settings Button");
  RandomPlay::PlayLine("frames 60");
  SettingPanel* panel = game.Gm().SettingsPanel->GetComponent<SettingPanel>();
  EXPECT_NE(panel, nullptr);
  return *panel;
}

std::vector<std::string> TapChecked(SettingSwitchCheck& check, const std::string& path) {
  check.Before();
  RandomPlay::PlayLine("tapui " + path);
  RandomPlay::PlayLine("frames 10");
  return check.After();
}

TEST(SettingSwitchCheck, ASwitchTurnedOverIsStored) {
  TestGame game;
  SettingPanel& panel = OpenSettings(game);
  ASSERT_TRUE(panel.btnMusic->IsOn());
  SettingSwitchCheck check;
  EXPECT_EQ(TapChecked(check, kMusicSwitch), std::vector<std::string>{});
  EXPECT_FALSE(panel.btnMusic->IsOn());
  EXPECT_EQ(engine::Prefs::GetInt(SettingData::kMusicKey, 1), 0);
  EXPECT_EQ(TapChecked(check, kMusicSwitch), std::vector<std::string>{});
  EXPECT_EQ(engine::Prefs::GetInt(SettingData::kMusicKey, 0), 1);
  EXPECT_EQ(check.Flips(), 2);
}

TEST(SettingSwitchCheck, ASwitchWhoseSettingIsNotStoredIsAFinding) {
  TestGame game;
  SettingPanel& panel = OpenSettings(game);
  // The switch still turns over, but nothing writes the setting any more.
  panel.btnMusic->onValueChanged.RemoveAllListeners();
  SettingSwitchCheck check;
  EXPECT_EQ(TapChecked(check, kMusicSwitch),
            std::vector<std::string>{"the Music switch turned off but its stored setting is on"});
  EXPECT_EQ(check.Flips(), 1);
}

TEST(SettingSwitchCheck, ASwitchShowingAnotherSettingThanTheStoredOneIsAFinding) {
  TestGame game;
  SettingPanel& panel = OpenSettings(game);
  panel.btnSfx->SetIsOnWithoutNotify(false);  // as a screen that showed a stale value would
  SettingSwitchCheck check;
  check.Before();
  RandomPlay::PlayLine("frames 1");
  EXPECT_EQ(check.After(), std::vector<std::string>{"the Sound switch shows off but its stored setting is on"});
  EXPECT_EQ(check.Flips(), 0);
}

TEST(SettingSwitchCheck, NothingIsCheckedWhileTheSettingsAreClosed) {
  TestGame game;
  game.MarkDailyRewardClaimed();
  game.StartLevel(3);
  SettingSwitchCheck check;
  check.Before();
  engine::Prefs::SetInt(SettingData::kMusicKey, 0);  // a switch out of sight may disagree with nothing
  RandomPlay::PlayLine("frames 10");
  EXPECT_EQ(check.After(), std::vector<std::string>{});
}

}  // namespace
