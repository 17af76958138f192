// A new player's first session, by taps alone: the start-up screen, the tutorial level, the win
// screen's Next, the daily gift on the first level start after the tutorial, and on through every
// hand-made level. It catches what no single-screen test sees: state one screen leaves for the
// next level, a screen that never closes, a tap that lands on the wrong layer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/resources/resources.h"
#include "engine/store/prefs.h"
#include "game/game_manager.h"
#include "harness/play_script.h"
#include "platform/launch.h"
#include "screens/daily_rewards_panel.h"
#include "tests/support/test_game.h"

namespace {

using testing_support::TestGame;

constexpr int kHandMadeLevels = 10;
constexpr const char* kWinScreen = "/Canvas/GameManager/WinPanel";
constexpr const char* kNext = "/Canvas/GameManager/WinPanel/NextButton";
constexpr const char* kDaily = "/Canvas/GameManager/DailyPanel";
constexpr const char* kClaim = "/Canvas/GameManager/DailyPanel/Container/BtnClaim";

bool Shown(const char* path) {
  engine::Node* node = engine::Node::Find(path);
  return node && node->ActiveInHierarchy();
}

PlayScript::Summary PlayShippedScript(int level) {
  const std::string name = "Scripts/" + std::to_string(level) + ".play";
  const std::optional<std::string> text = engine::Resources::LoadText(name);
  if (!text) return {level, "no script", -1, 0};
  std::string error;
  const std::optional<PlayScript> script = PlayScript::Parse(*text, name, error);
  if (!script) return {level, error, -1, 0};
  return script->Run(TestGame::kFrame);
}

TEST(Campaign, ANewPlayerPlaysThroughTheHandMadeLevelsByTapsAlone) {
  TestGame game;
  Launch::_sdkEnabled = false;
  engine::Prefs::SetInt(DailyRewardsPanel::kClaimDayKey, 0);  // no gift taken yet
  game.Get().LoadSceneNow(0);
  game.Advance(3.3f);
  ASSERT_EQ(engine::Engine::Current().ActiveSceneIndex(), 1) << "the start-up screen leads into the game";
  EXPECT_TRUE(GameData::IsNewUser);

  int dailyGifts = 0;
  for (int level = 1; level <= kHandMadeLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_EQ(game.Gm().LevelNumber(), level);
    if (Shown(kDaily)) {
      game.Advance(1.0f);  // the gift pops in
      game.TapUi(kClaim);
      game.Advance(2.5f);  // coins fly to the bar, the card shrinks away
      ++dailyGifts;
      ASSERT_FALSE(Shown(kDaily));
    }
    const PlayScript::Summary summary = PlayShippedScript(level);
    ASSERT_EQ(summary.state, "won") << summary.Line();
    game.Advance(2.5f);  // the celebration, then the win screen pops in
    ASSERT_TRUE(Shown(kWinScreen));
    game.TapUi(kNext);
    game.Step(2);
  }
  EXPECT_EQ(GameData::CurrLevent, kHandMadeLevels + 1);
  EXPECT_EQ(dailyGifts, 1) << "the gift is offered once a day, after the tutorial";
  EXPECT_EQ(GameData::CoinCount, kHandMadeLevels * 200 + 200) << "200 a win, and the first day's gift";

  std::vector<int> started, won;
  for (const auto& e : game.EventsNamed("Level_Start")) started.push_back(std::get<int>(*e.params.Find("Level_ID")));
  for (const auto& e : game.EventsNamed("Level_End"))
    if (std::get<std::string>(*e.params.Find("Type")) == "Win") won.push_back(std::get<int>(*e.params.Find("Level_ID")));
  std::vector<int> expected;
  for (int level = 1; level <= kHandMadeLevels; ++level) expected.push_back(level);
  EXPECT_EQ(won, expected) << "each level won once, in order";
  expected.push_back(kHandMadeLevels + 1);
  EXPECT_EQ(started, expected) << "and each started once, up to the next one";
}

// The lock tutorial's key lies under its first plank's span: the lock opens whichever of that
// plank's bolts the player takes out last, and the level is won both ways.
TEST(Campaign, TheLockTutorialOpensWhicheverBoltOfTheFirstPlankGoesLast) {
  struct Order {
    const char* first;
    const char* last;
  };
  for (const Order& order : {Order{"-2.0 3.0", "0.0 3.0"}, Order{"0.0 3.0", "-2.0 3.0"}}) {
    SCOPED_TRACE(std::string("last bolt at ") + order.last);
    TestGame game;
    game.MarkDailyRewardClaimed();
    GameData::Guide = true;
    game.StartLevel(5);
    const std::string text = std::string("tap ") + order.first + "\ntap -3.0 5.5\nwait 2\ntap " + order.last +
                             "\ntap " + order.first + "\nwait 2.5\ntap 1.5 0.0\ntap " + order.last +
                             "\nwait 2\ntap 3.5 0.0\ntap 2.5 5.5\nwait 4\n";
    std::string error;
    const std::optional<PlayScript> script = PlayScript::Parse(text, "order", error);
    ASSERT_TRUE(script) << error;
    const PlayScript::Summary summary = script->Run(TestGame::kFrame);
    EXPECT_EQ(summary.state, "won") << summary.Line();
    EXPECT_EQ(game.CountLogged("bolt unlocked"), 1);
  }
}

}  // namespace
