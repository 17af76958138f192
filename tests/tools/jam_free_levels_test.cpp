// The first ten levels teach the game; a newcomer who tries things out there must never be left
// with a board that can no longer be won. They are small enough to list every position their
// moves can reach in the logical model, and the positions furthest from a win are played again in
// the real game, where planks collide and rest on each other as the model does not know; the
// game's dead-end hint must call none of them lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "game/board_hints.h"
#include "game/level_template.h"
#include "harness/play_script.h"
#include "tests/support/test_game.h"
#include "tools/level_analyser/board_model.h"
#include "tools/level_analyser/win_search.h"

namespace {

using testing_support::TestGame;

const std::filesystem::path kContent = BOLTFALL_CONTENT_DIR;

// Far more than the biggest of these levels reaches: a level that outgrows it fails, as it is
// then no longer searched through.
constexpr int kListedStates = 60000;
// The positions furthest from a win that are played in the real game, a level: every position of
// levels 1 to 9, the hardest of level 10.
constexpr int kReplayed = 200;

LevelTemplate ShippedLevel(int level) {
  const std::string name = "Levels/" + std::to_string(level) + ".json";
  std::ifstream in(kContent / name);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const std::optional<LevelTemplate> parsed = LevelTemplate::Parse(text.str(), name, error);
  EXPECT_TRUE(parsed) << error;
  return parsed.value_or(LevelTemplate{});
}

std::string Taps(const BoardModel& model, const std::vector<BoardModel::Move>& moves) {
  std::ostringstream out;
  for (const BoardModel::Move& m : moves) {
    const engine::Vec2 from = model.HoleAt(m.from), to = model.HoleAt(m.to);
    // Long enough at rest after each move for the dead-end hint to judge the board.
    out << "tap " << from.x << " " << from.y << "\ntap " << to.x << " " << to.y << "\nsettle\nwait 0.6\n";
  }
  return out.str();
}

class JamFreeLevelsTest : public ::testing::TestWithParam<int> {};

TEST_P(JamFreeLevelsTest, NoSequenceOfMovesLeavesABoardThatCannotBeWon) {
  const int level = GetParam();
  const BoardModel model(ShippedLevel(level));
  const WinSearch::Survey survey = WinSearch::Worst(model, kReplayed, kListedStates);
  ASSERT_TRUE(survey.complete) << "level " << level << " reaches more than " << kListedStates << " positions";
  EXPECT_EQ(survey.lost, 0) << "level " << level << " of " << survey.states << " positions";
  for (const WinSearch::Line& line : survey.worst)
    EXPECT_FALSE(line.lost) << "level " << level << " is lost after:\n" << Taps(model, line.reach);
  if (survey.lost > 0) return;

  for (const WinSearch::Line& line : survey.worst) {
    const std::string taps = "settle\n" + Taps(model, line.reach) + Taps(model, line.win);
    SCOPED_TRACE("level " + std::to_string(level) + ":\n" + taps);
    TestGame game;
    GameData::Guide = level != 1;  // level 1 as a newcomer meets it, with the tutorial hand
    game.StartLevel(level);
    std::string error;
    const std::optional<PlayScript> script = PlayScript::Parse(taps, "worst line", error);
    ASSERT_TRUE(script) << error;
    const PlayScript::Summary summary = script->Run(TestGame::kFrame);
    EXPECT_EQ(summary.state, "won") << summary.Line();
    EXPECT_EQ(summary.settlesRunOut, 0) << summary.Line();
    for (const char* tip : BoardHints::kDeadEndTips) EXPECT_EQ(game.CountLogged(tip), 0) << tip;
  }
}

INSTANTIATE_TEST_SUITE_P(FirstTen, JamFreeLevelsTest, ::testing::Range(1, 11));

}  // namespace
