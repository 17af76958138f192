// The first level's hand shows a newcomer what to tap: a bolt, then a hole for it. Someone who
// does nothing but what it shows, bringing it back whenever it hides, must never be led into a
// board that can no longer be won.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "game/board_hints.h"
#include "game/bolt.h"
#include "game/game_manager.h"
#include "game/level_template.h"
#include "harness/play_script.h"
#include "tests/support/test_game.h"
#include "tools/level_analyser/board_model.h"
#include "tools/level_analyser/live_board.h"
#include "tools/level_analyser/win_search.h"

namespace {

using testing_support::TestGame;

LevelTemplate ShippedFirstLevel() {
  const std::string name = "Levels/1.json";
  std::ifstream in(std::filesystem::path(BOLTFALL_CONTENT_DIR) / name);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const std::optional<LevelTemplate> parsed = LevelTemplate::Parse(text.str(), name, error);
  EXPECT_TRUE(parsed) << error;
  return parsed.value_or(LevelTemplate{});
}

void Settle() {
  std::string error;
  const std::optional<PlayScript> settle = PlayScript::Parse("settle\n", "settle", error);
  ASSERT_TRUE(settle) << error;
  EXPECT_EQ(settle->Run(TestGame::kFrame, false).settlesRunOut, 0);
}

// Enough moves to go round every position the hand's moves reach on the first level: once brought
// back, it shows the first bolt, parked by then, and sends it back and forth between two holes.
constexpr int kMoves = 12;

TEST(TutorialHand, FollowedBlindlyItNeverLeadsIntoADeadEnd) {
  TestGame game;
  TestGame::MarkPieceHintsSeen();
  GameData::Guide = false;
  game.StartLevel(1);
  GameManager& gm = game.Gm();
  ASSERT_TRUE(gm.toolGuide);
  const LevelTemplate level = ShippedFirstLevel();
  const BoardModel model(level);
  const LiveBoard board(level);
  const auto handAt = [&] { return gm.toolGuide->Position().xy(); };
  Settle();

  for (int move = 0; move < kMoves && !gm.isGameFinished; ++move) {
    SCOPED_TRACE("move " + std::to_string(move + 1));
    // Hidden after a move, where the bolt went, the hand comes back on the first bolt when a
    // picked bolt is put down again: the newcomer taps the bolt just moved twice.
    if (!gm.toolGuide->ActiveSelf()) {
      const engine::Vec2 moved = handAt();
      game.TapWorld(moved);
      game.TapWorld(moved);
    }
    ASSERT_TRUE(gm.toolGuide->ActiveSelf());
    const engine::Vec2 bolt = handAt();
    game.TapWorld(bolt);
    ASSERT_TRUE(gm.SelectedBolt) << "the hand shows no bolt at " << bolt.x << ", " << bolt.y;
    const engine::Vec2 hole = handAt();
    ASSERT_NE(hole, bolt) << "the hand shows no free hole";
    game.TapWorld(hole);
    EXPECT_FALSE(gm.SelectedBolt) << "the hole the hand shows refused the bolt";
    Settle();
    game.Advance(1.0f);  // the dead-end hint's checks at rest

    EXPECT_FALSE(gm.GetNode()->GetComponent<BoardHints>()->DeadEndShown());
    if (gm.isGameFinished) break;
    const std::optional<BoardModel::State> state = board.ModelState(model);
    ASSERT_TRUE(state) << "the board does not map onto the model";
    EXPECT_EQ(WinSearch::Winnable(model, *state, 10000), WinSearch::Outlook::Winnable);
  }
  for (const char* tip : BoardHints::kDeadEndTips) EXPECT_EQ(game.CountLogged(tip), 0) << tip;
}

}  // namespace
