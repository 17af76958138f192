#include <gtest/gtest.h>

#include <string>

#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_group.h"
#include "game/bar.h"
#include "game/board_hole.h"
#include "engine/ui/text.h"
#include "engine/store/prefs.h"
#include "game/bolt.h"
#include "game/game_manager.h"
#include "harness/play_script.h"
#include "platform/stats_sink.h"
#include "scenes/game_scene.h"
#include "tests/support/sound_log.h"
#include "tests/support/fixture_levels.h"
#include "tests/support/test_game.h"

namespace {

using engine::Node;
using testing_support::SoundLog;
using testing_support::TestGame;

class LevelEndTest : public ::testing::Test {
 protected:
  // The level text has to be written before StartLevel asks for level 5, and Guide is set first so
  // that the run begins without the tutorial hand.
  void SetUp() override {
    GameData::Guide = true;
    game.WriteLevel(5, testing_support::kTwoPlankLevel);
    game.StartLevel(5);
  }
  GameManager& Gm() { return game.Gm(); }
  // Looks the node up by path on each call, so after a replay it finds the new run's piece instead
  // of holding a stale pointer.
  static Node* Piece(const std::string& name) { return Node::Find("/Level/" + name); }
  // Removes all four bolts and gives the physics three seconds to carry the planks down, so the
  // win comes about through play and not by setting flags.
  void DropEveryPlank() {
    for (int i = 0; i < 4; ++i) Node::Destroy(Piece("Bolt " + std::to_string(i)));
    game.Advance(3.0f);
  }

  // Members are destroyed in reverse order, so the sound log goes away before the game it listens
  // to.
  TestGame game;
  SoundLog sounds;
};

TEST_F(LevelEndTest, WinClosesEveryScreenButChildZeroThenShowsAStillPreview) {
  Node* gmNode = Gm().GetNode();
  Node* hud = gmNode->GetChild(0);
  DropEveryPlank();
  ASSERT_TRUE(Gm().isGameFinished);
  EXPECT_TRUE(sounds.Played("Audio/Confetti"));
  EXPECT_TRUE(hud->ActiveSelf()) << "child 0 is left alone";
  for (int i = 1; i < gmNode->ChildCount(); ++i) EXPECT_FALSE(gmNode->GetChild(i)->ActiveSelf()) << i;

  game.Advance(1.6f);
  ASSERT_TRUE(Gm().WinPanel->ActiveSelf());
  EXPECT_FALSE(Gm()._level->ActiveSelf()) << "the played board is hidden";
  Node* container = Gm().WinPanel->FindChild("Container");
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->ChildCount(), 1);
  Node* preview = container->GetChild(0);
  EXPECT_FLOAT_EQ(preview->LocalScale().x, 40.0f);
  EXPECT_FLOAT_EQ(preview->LocalPosition().x, 0.0f);

  // With bodies, colliders, bolts and board holes stripped, the copy can neither fall nor take
  // part in play.
  EXPECT_TRUE(preview->GetComponentsInChildren<engine::Rigidbody2D>(true).empty());
  EXPECT_TRUE(preview->GetComponentsInChildren<engine::Collider2D>(true).empty());
  EXPECT_TRUE(preview->GetComponentsInChildren<Bolt>(true).empty());
  EXPECT_TRUE(preview->GetComponentsInChildren<BoardHole>(true).empty());
  for (auto* renderer : preview->GetComponentsInChildren<engine::Renderer>(true)) {
    EXPECT_EQ(renderer->sortingLayerName, "Default");
    EXPECT_GE(renderer->sortingOrder, 251 - 50);
  }
  auto groups = preview->GetComponentsInChildren<engine::SortingGroup>(true);
  ASSERT_EQ(groups.size(), 2u);
  // One group for each of the two planks, with orders two apart instead of consecutive.
  EXPECT_EQ(groups[0]->sortingOrder, 251);
  EXPECT_EQ(groups[1]->sortingOrder, 253);

  // The starting layout, not the emptied board, and nothing in it moves.
  Node* plank = preview->FindChild("Plank 0");
  ASSERT_NE(plank, nullptr);
  // The played planks have already dropped by now, so a height of 1.0 shows that the preview was
  // not copied from the finished board.
  const engine::Vec3 before = plank->LocalPosition();
  game.Advance(1.0f);
  EXPECT_FLOAT_EQ(plank->LocalPosition().y, before.y);
  EXPECT_FLOAT_EQ(before.y, 1.0f);
  EXPECT_EQ(preview->GetComponentsInChildren<Bar>(true).size(), 2u);
}

TEST_F(LevelEndTest, WinStepZeroClosesScreensThatAreOpen) {
  // No frame runs in this test, so the panels opened below must be closed inside the
  // CheckIfLevelCompleted call itself.
  for (const engine::Ref<Bar>& bar : Gm().bars) bar->screwed = false;
  Gm().DailyPanel->SetActive(true);
  Gm().screwShopPanel->SetActive(true);
  EXPECT_TRUE(Gm().CheckIfLevelCompleted());
  EXPECT_FALSE(Gm().DailyPanel->ActiveSelf());
  EXPECT_FALSE(Gm().screwShopPanel->ActiveSelf());
  EXPECT_TRUE(Gm().GetNode()->GetChild(0)->ActiveSelf());
}

TEST_F(LevelEndTest, TimeOutWaitsThenOpensTheLoseScreenAndARevivesGivesSixtySeconds) {
  // Shorter than one frame, so a single step is enough to run the clock out.
  Gm().targetTime = 0.01f;
  game.Step();
  EXPECT_TRUE(Gm().isGameFinished);
  // Brackets the delay: 0.7 s after the time-out the sound has played but the screen is still
  // closed, and at 0.9 s it is open.
  game.Advance(0.7f);
  EXPECT_TRUE(sounds.Played("Audio/Lose"));
  EXPECT_FALSE(Gm().LosePanel->ActiveSelf());
  game.Advance(0.2f);
  EXPECT_TRUE(Gm().LosePanel->ActiveSelf());

  Gm().ReviveCompleteMethod();
  EXPECT_FALSE(Gm().isGameFinished);
  // Exactly 60, so whatever the last frame overshot below zero is not carried into the new
  // countdown.
  EXPECT_FLOAT_EQ(Gm().targetTime, 60.0f);
  EXPECT_FALSE(Gm().LosePanel->ActiveSelf());
  // The first frame still runs on the paused clock of the frame before.
  game.Step(2);
  EXPECT_LT(Gm().targetTime, 60.0f) << "the countdown runs again";
}

// The wall trigger clears `screwed` during the frame's physics; here the last planks reach the
// wall in the very frame whose countdown reaches zero.
TEST_F(LevelEndTest, WinAndTimeOutInOneFrameRunOnlyTheWinEvenAfterALateRevive) {
  for (const engine::Ref<Bar>& bar : Gm().bars) bar->screwed = false;
  // Half a frame of time with no plank left screwed makes both endings due in the next step.
  Gm().targetTime = TestGame::kFrame / 2;
  game.Step();
  ASSERT_TRUE(Gm().isGameFinished);
  // Two seconds outlast the delay before the lose screen, so a time-out that had wrongly started
  // would show up here.
  game.Advance(2.0f);
  EXPECT_EQ(sounds.Count("Audio/Confetti"), 1);
  EXPECT_EQ(sounds.Count("Audio/Lose"), 0) << "the time-out must not start";
  EXPECT_TRUE(Gm().WinPanel->ActiveSelf());
  EXPECT_FALSE(Gm().LosePanel->ActiveSelf());

  // A revive reward that turns up after the win changes nothing.
  Gm().ReviveCompleteMethod();
  game.Advance(2.0f);
  EXPECT_TRUE(Gm().isGameFinished);
  EXPECT_EQ(sounds.Count("Audio/Confetti"), 1) << "the win runs once";
  EXPECT_TRUE(Gm().WinPanel->ActiveSelf());
}

// The clock runs out while the planks the player has freed are still on their way to the wall.
// Once no bolt holds any of them the level is decided and the countdown stands; while one is
// still held, the time-out comes as ever.
TEST_F(LevelEndTest, ACountdownRunningOutOnFallingPlanksEndsInTheWinOnlyOnceNothingIsHeld) {
  struct Case {
    const char* what;
    int boltsTaken;  // bolts 0 and 1 hold plank 0, bolts 2 and 3 plank 1
    bool won;
  };
  for (const Case& c : {Case{"every plank free", 4, true}, Case{"plank 1 still held", 2, false}}) {
    SCOPED_TRACE(c.what);
    game.StartLevel(5);
    sounds.Clear();
    for (int i = 0; i < c.boltsTaken; ++i) Node::Destroy(Piece("Bolt " + std::to_string(i)));
    game.Step();
    Gm().targetTime = 0.2f;
    const std::string label = Gm().TimerText->text;

    game.Advance(3.0f);  // the planks reach the wall after about 1.7 s
    EXPECT_EQ(sounds.Count("Audio/Confetti"), c.won ? 1 : 0);
    EXPECT_EQ(sounds.Count("Audio/Lose"), c.won ? 0 : 1);
    if (!c.won) {
      // Whatever reaches the wall after the time-out, the level was lost; a script run must say
      // so rather than count an empty board as a win.
      for (const engine::Ref<Bar>& bar : Gm().bars) bar->screwed = false;
      EXPECT_EQ(PlayScript::Observe().planksLeft, 0);
      EXPECT_EQ(PlayScript::Observe().state, "lost");
      continue;
    }
    EXPECT_FLOAT_EQ(Gm().targetTime, 0.2f) << "the countdown stood still from the moment nothing was held";
    EXPECT_EQ(Gm().TimerText->text, label);
    game.Advance(1.6f);
    EXPECT_TRUE(Gm().WinPanel->ActiveSelf());
    EXPECT_FALSE(Gm().LosePanel->ActiveSelf());
  }
}

TEST_F(LevelEndTest, ReplayReportsTheAttemptAndKeepsItsCounters) {
  GameData::LevelUseScrewToolTimes = 2;
  GameData::LevelReviveTimes = 1;
  // Plank 0 falls (still a target), plank 1 is bombed away in spirit.
  Node::Destroy(Piece("Bolt 0"));
  Node::Destroy(Piece("Bolt 1"));
  // A disabled bar no longer counts as a target, which leaves only plank 0 for the LeftItemNum of
  // 1 expected below.
  Piece("Plank 1")->GetComponent<Bar>()->IsEnable = false;
  game.Advance(2.0f);
  // Reported as 12 below, because the remaining time is cut to whole seconds and not rounded.
  Gm().targetTime = 12.9f;

  Gm().OnClickReplay();
  auto ends = game.EventsNamed("Level_End");
  ASSERT_EQ(ends.size(), 1u);
  // Matching fragments of the written line also pins the order of neighbouring fields, not just
  // their values.
  const std::string line = StatsSink::ToJsonLine("Level_End", ends[0].params);
  EXPECT_NE(line.find(R"("Level_ID":5,)"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("Type":"Restart","UseScrewNum":2,)"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("ReviveTimes":1,)"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("LeftTime":12,"LeftItemNum":1,"InType":"Normal")"), std::string::npos) << line;
  EXPECT_EQ(GameData::LevelPlayWay, Enums::LevelPlayWay::Restart);

  game.Step(2);  // the scene reloads at the end of the frame; the new run starts in the next
  EXPECT_EQ(GameData::LevelUseScrewToolTimes, 2);
  EXPECT_EQ(GameData::LevelReviveTimes, 1);
  EXPECT_EQ(GameData::LevelEnterCount, 1) << "the new run counts as another entry";
  EXPECT_NE(Piece("Bolt 0"), nullptr) << "the level starts over";
  EXPECT_GT(Gm().targetTime, GameScene::kStartingTime - 0.1f) << "the countdown starts again from the scene's value";
  // This is static state outside the fixture, so Restart must not be left behind for later tests.
  GameData::LevelPlayWay = Enums::LevelPlayWay::Normal;
}

}  // namespace
