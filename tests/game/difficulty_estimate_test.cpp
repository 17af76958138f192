#include "game/difficulty_estimate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/level_template.h"
#include "tests/support/fixture_levels.h"

namespace {

LevelTemplate Level(const std::string& json) {
  std::string error;
  const std::optional<LevelTemplate> level = LevelTemplate::Parse(json, "level", error);
  EXPECT_TRUE(level) << error;
  return level.value_or(LevelTemplate{});
}

LevelTemplate Shipped(int n) {
  std::ifstream in(std::string(BOLTFALL_TESTS_DIR "/../content/Levels/") + std::to_string(n) + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return Level(text.str());
}

DifficultyEstimate::Figure Measure(const LevelTemplate& level, int games) {
  DifficultyEstimate estimate(level, games);
  float last = estimate.Progress();
  EXPECT_EQ(last, 0.0f);
  while (estimate.PlayNext()) {
    EXPECT_GT(estimate.Progress(), last);
    last = estimate.Progress();
  }
  EXPECT_TRUE(estimate.Done());
  EXPECT_EQ(estimate.Progress(), 1.0f);
  return estimate.Result();
}

TEST(DifficultyEstimateTest, TheSameBoardHasTheSameFigureEveryTime) {
  const DifficultyEstimate::Figure a = Measure(Shipped(64), 40), b = Measure(Shipped(64), 40);
  EXPECT_EQ(a.randomWins, b.randomWins);
  EXPECT_EQ(a.carefulWins, b.carefulWins);
  EXPECT_EQ(a.games, 40);
}

TEST(DifficultyEstimateTest, ACarefulPlayerWinsAtLeastAsOftenAndALateLevelIsHarder) {
  const DifficultyEstimate::Figure first = Measure(Level(testing_support::kTwoPlankLevel), 100);
  const DifficultyEstimate::Figure late = Measure(Shipped(119), 100);
  EXPECT_GE(first.carefulWins, first.randomWins);
  EXPECT_GE(late.carefulWins, late.randomWins);
  EXPECT_GT(first.randomWins, late.randomWins);
  EXPECT_GT(first.randomWins, 0);
}

TEST(DifficultyEstimateTest, ABoardNoPlayerCanWinReadsSo) {
  const DifficultyEstimate::Figure figure = Measure(
      Level(R"({"planks": [{"layer": 9, "holes": [[0, 0], [1.4, 0]]}], "bolts": [{"at": [0, 0]}, {"at": [1.4, 0]}],
                "holes": [{"at": [0, 0]}, {"at": [1.4, 0]}]})"),
      20);
  EXPECT_EQ(figure.randomWins, 0);
  EXPECT_EQ(figure.carefulWins, 0);
  EXPECT_EQ(figure.Line(), "expert: a random player wins 0%, a careful one 0%");
}

}  // namespace
