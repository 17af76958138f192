#include <gtest/gtest.h>

#include <string>

#include "data/game_data.h"
#include "engine/resources/resources.h"
#include "game/game_manager.h"
#include "harness/play_script.h"
#include "tests/support/test_game.h"

namespace {

using testing_support::TestGame;

// Every level is won by the script beside it, with the real physics: the hand-made ones from
// content/, the generated ones (11 to 119) as the build made them.
class LevelScriptsTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelScriptsTest, ShippedScriptWinsTheLevel) {
  const int level = GetParam();
  TestGame game;
  // Level 1 is played as a new player would, with the tutorial hand.
  GameData::Guide = level != 1;
  game.StartLevel(level);
  const std::string name = "Scripts/" + std::to_string(level) + ".play";
  const std::optional<std::string> text = engine::Resources::LoadText(name);
  ASSERT_TRUE(text) << name;
  std::string error;
  const std::optional<PlayScript> script = PlayScript::Parse(*text, name, error);
  ASSERT_TRUE(script) << error;
  const PlayScript::Summary summary = script->Run(TestGame::kFrame);
  EXPECT_EQ(summary.level, level);
  EXPECT_EQ(summary.state, "won") << summary.Line();
  EXPECT_EQ(summary.planksLeft, 0) << summary.Line();
  EXPECT_EQ(game.CountLogged("no active UI node"), 0);
}

INSTANTIATE_TEST_SUITE_P(HandMadeLevels, LevelScriptsTest, ::testing::Range(1, 11));
INSTANTIATE_TEST_SUITE_P(GeneratedLevels, LevelScriptsTest, ::testing::Range(11, GameManager::LevelCount + 1));

// The last level's win stores the number past the end, and the next game starts over at level 1.
TEST(LastLevelTest, WinningLevel119LeadsBackToLevel1) {
  TestGame game;
  GameData::Guide = true;
  game.StartLevel(GameManager::LevelCount);
  std::string error;
  const std::optional<PlayScript> script =
      PlayScript::Parse(*engine::Resources::LoadText("Scripts/119.play"), "Scripts/119.play", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->Run(TestGame::kFrame).state, "won");
  game.Advance(2.0f);  // the win screen opens after the celebration
  EXPECT_EQ(GameData::CurrLevent, GameManager::LevelCount + 1);
  game.StartLevel(GameData::CurrLevent);
  EXPECT_EQ(game.Gm().LevelNumber(), 1);
  EXPECT_EQ(GameData::CurrLevent, 1);
  EXPECT_EQ(game.CountLogged("could not be loaded"), 0) << "past the end is not a missing level";
}

TEST(PlayScriptTest, BadLinesAreNamedWithTheirNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {Case{"tap 1", "s:1: tap needs two numbers: tap X Y"},
                        Case{"# fine\nwait -1", "s:2: wait needs a number of seconds >= 0"},
                        Case{"jump 3", "s:1: unknown command \"jump\""},
                        Case{"frames 3 4", "s:1: unexpected \"4\""},
                        Case{"tapui", "s:1: tapui needs a node path"}}) {
    std::string error;
    EXPECT_FALSE(PlayScript::Parse(c.text, "s", error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  auto script = PlayScript::Parse("tap 1 2 # comment\n\ntapui /Canvas/A B\nwait 0.5\nframes 3\n", "s", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->Commands().size(), 4u);
  EXPECT_EQ(script->Commands()[1].path, "/Canvas/A B");
  EXPECT_EQ(script->Commands()[3].frames, 3);
}

TEST(PlayScriptTest, SummaryLineNeverShowsANegativeClock) {
  struct Case {
    float timeLeft;
    const char* line;
  };
  for (const Case& c : {Case{171.26f, "level 4: lost, planks left 2, time left 171.3 s"},
                        Case{-0.004f, "level 4: lost, planks left 2, time left 0.0 s"}}) {
    PlayScript::Summary summary{4, "lost", 2, c.timeLeft};
    EXPECT_EQ(summary.Line(), c.line);
  }
}

}  // namespace
