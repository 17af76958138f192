// Random taps on the board and on whatever buttons are showing, for minutes of play: the game
// must never crash, log an error, or end up paused with no screen open and no tool armed. The
// soak tool plays the same random play over thousands of seeds.
#include <gtest/gtest.h>

#include <string>

#include "data/game_data.h"
#include "game/game_manager.h"
#include "tests/support/test_game.h"
#include "tools/soak/random_play.h"

namespace {

using testing_support::TestGame;

class RandomPlayTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomPlayTest, NeverBreaksTheGame) {
  const unsigned seed = GetParam();
  TestGame game;
  GameData::Guide = true;
  GameData::CoinCount = 5000;  // enough to buy tools now and then
  RandomPlay play(seed);
  RandomPlay::EnterLikeTheScriptRunner(play.Chosen());
  constexpr int kActions = 1200;  // one every 12 frames: 240 s of play
  for (int i = 0; i < kActions; ++i) {
    for (const std::string& line : play.ChooseOne()) RandomPlay::PlayLine(line);
    ASSERT_FALSE(RandomPlay::StuckPaused()) << "paused with nothing to unpause it, after action " << i + 1 << " of "
                                            << RandomPlay::ScriptHeader(seed, play.Chosen());
  }
  EXPECT_FALSE(game.EventsNamed("Level_Start").empty());
  for (const std::string& line : game.LogLines()) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
  EXPECT_TRUE(GameManager::instance) << "a game scene is still there";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
