#include <gtest/gtest.h>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "game/bar.h"
#include "game/board_hole.h"
#include "engine/ui/text.h"
#include "engine/store/prefs.h"
#include "game/bolt.h"
#include "game/game_manager.h"
#include "platform/stats_sink.h"
#include "tests/support/sound_log.h"
#include "tests/support/test_game.h"

namespace {

// Without an ad network a video is given up after six checks, a second apart on the unscaled clock.
constexpr float kVideoGiveUp = 6.5f;

using testing_support::SoundLog;
using testing_support::TestGame;

// One plank on two bolts, with two spare holes well above it.
const char* kTwoBoltPlank = R"({
  "planks": [ { "layer": 9, "holes": [[-1.5, 1.0], [1.5, 1.0]] } ],
  "bolts": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] } ],
  "holes": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [-2.0, 5.0] }, { "at": [2.0, 5.0] },
             { "at": [3.0, 3.0], "locked": true }, { "at": [-3.0, 3.0], "reward": true } ]
})";

const char* kNoPlanks = R"({ "planks": [], "bolts": [], "holes": [ { "at": [0, 0] } ] })";

class LevelControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tutorial of level 1 is over in these tests unless a test says otherwise.
    GameData::Guide = true;
    game.WriteLevel(1, kTwoBoltPlank);
    game.WriteLevel(2, kNoPlanks);
  }
  engine::Node* Bolt0() { return engine::Node::Find("/Level/Bolt 0"); }
  engine::Node* Bolt1() { return engine::Node::Find("/Level/Bolt 1"); }

  TestGame game;
  SoundLog sounds;
};

TEST_F(LevelControllerTest, StoredLevelOutOfRangeLoadsAndStoresLevelOne) {
  for (int stored : {0, 120, -4}) {
    game.StartLevel(stored);
    EXPECT_EQ(game.Gm().LevelNumber(), 1) << stored;
    EXPECT_EQ(GameData::CurrLevent, 1) << stored;
    EXPECT_EQ(engine::Prefs::GetInt("CurrentLevel", -1), 1) << stored;
  }
}

TEST_F(LevelControllerTest, MissingOrBrokenLevelFallsBackToLevelOne) {
  // Every level from 1 to 119 ships, so level 57 goes missing by searching only the test's own
  // folder, which holds the fixture's level 1 to fall back to, and the generated sounds.
  engine::Resources::SetSearchRoots({(game.DataDir() / "content").string(), BOLTFALL_GENERATED_CONTENT_DIR});
  game.StartLevel(57);
  EXPECT_TRUE(game.Logged("Level 57 could not be loaded"));
  EXPECT_EQ(game.Gm().LevelNumber(), 1);
  EXPECT_EQ(game.Gm().LevelText->text, "LEVEL 1");
  EXPECT_EQ(GameData::CurrLevent, 1) << "winning it then leads on to level 2";
  EXPECT_NE(Bolt0(), nullptr);

  game.WriteLevel(58, R"({ "planks": [ { "layer": 3, "holes": [[0, 0]] } ], "bolts": [], "holes": [] })");
  game.StartLevel(58);
  EXPECT_TRUE(game.Logged("58.json: planks[0].layer:")) << "the parser names the file and the field";
  EXPECT_TRUE(game.Logged("Level 58 could not be loaded"));
  EXPECT_EQ(game.Gm().LevelNumber(), 1);
}

TEST_F(LevelControllerTest, LevelWithoutPlanksIsWonInTheFirstUnpausedFrame) {
  game.StartLevel(2);
  EXPECT_TRUE(game.Gm().isGameFinished);
  game.Step();  // a sound starts sounding in the frame after it is asked for
  EXPECT_TRUE(sounds.Played("Audio/Confetti"));
  EXPECT_FALSE(game.Gm().WinPanel->ActiveSelf());
  game.Advance(1.6f);
  EXPECT_TRUE(game.Gm().WinPanel->ActiveSelf());
}

TEST_F(LevelControllerTest, LevelStartReportsItsParametersInOrder) {
  GameData::LevelPlayWay = Enums::LevelPlayWay::Replay;
  game.StartLevel(1);
  auto starts = game.EventsNamed("Level_Start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].params.Keys(), (std::vector<std::string>{"Level_ID", "Starttimes", "InType", "IsNew"}));
  EXPECT_EQ(StatsSink::ToJsonLine("Level_Start", starts[0].params),
            R"({"name":"Level_Start","params":{"Level_ID":1,"Starttimes":0,"InType":"Replay","IsNew":false}})");

  // A second entry of the same level counts once more.
  game.ClearEvents();
  game.StartLevel(1);
  EXPECT_EQ(GameData::LevelEnterCount, 1);
  GameData::LevelPlayWay = Enums::LevelPlayWay::Normal;
}

TEST_F(LevelControllerTest, SelectDeselectSwitchAndPlace) {
  game.StartLevel(1);
  GameManager& gm = game.Gm();

  game.TapWorld({-1.5f, 1.0f});
  ASSERT_EQ(gm.SelectedBolt.Get(), Bolt0()->GetComponent<Bolt>());
  EXPECT_FLOAT_EQ(Bolt0()->EulerAngles().x, 35.0f);
  EXPECT_EQ(sounds.Count("Audio/Button"), 1);

  game.TapWorld({-1.5f, 1.0f});  // the selected bolt again: dropped, silently
  EXPECT_EQ(gm.SelectedBolt.Get(), nullptr);
  EXPECT_FLOAT_EQ(Bolt0()->EulerAngles().x, 0.0f);
  EXPECT_EQ(sounds.Count("Audio/Button"), 1);

  game.TapWorld({-1.5f, 1.0f});
  game.TapWorld({1.5f, 1.0f});  // a switch: no click
  EXPECT_EQ(gm.SelectedBolt.Get(), Bolt1()->GetComponent<Bolt>());
  EXPECT_FLOAT_EQ(Bolt0()->EulerAngles().x, 0.0f);
  EXPECT_EQ(sounds.Count("Audio/Button"), 2);

  game.TapWorld({2.0f, 5.0f});  // a free hole
  EXPECT_EQ(gm.SelectedBolt.Get(), nullptr);
  EXPECT_TRUE(sounds.Played("Audio/Place"));
  const engine::Vec3 at = Bolt1()->Position();
  EXPECT_FLOAT_EQ(at.x, 2.0f);
  EXPECT_FLOAT_EQ(at.y, 5.0f);
  EXPECT_FLOAT_EQ(Bolt1()->EulerAngles().x, 0.0f);
}

TEST_F(LevelControllerTest, HolesThatCannotTakeTheSelectedBolt) {
  game.StartLevel(1);
  GameManager& gm = game.Gm();
  game.TapWorld({-1.5f, 1.0f});
  ASSERT_NE(gm.SelectedBolt.Get(), nullptr);

  game.TapWorld({3.0f, 3.0f});  // locked
  EXPECT_NE(gm.SelectedBolt.Get(), nullptr);
  game.TapWorld({-3.0f, 3.0f});  // reward: offers the video, which the desktop declines
  game.Advance(kVideoGiveUp);
  EXPECT_NE(gm.SelectedBolt.Get(), nullptr);
  ASSERT_EQ(game.EventsNamed("Ads_Click").size(), 1u);
  EXPECT_TRUE(game.Logged("The video is not ready. Please try again."));
  EXPECT_FALSE(sounds.Played("Audio/Place"));
}

TEST_F(LevelControllerTest, TapOnAFreeHoleWithNothingSelectedDoesNothing) {
  game.StartLevel(1);
  game.TapWorld({2.0f, 5.0f});
  EXPECT_EQ(game.Gm().SelectedBolt.Get(), nullptr);
  EXPECT_FALSE(sounds.Played("Audio/Place"));
}

TEST_F(LevelControllerTest, TapsWhileAScreenIsOpenAreIgnoredUnlessAToolIsArmed) {
  game.StartLevel(1);
  GameManager& gm = game.Gm();
  gm.ShowSettingsPanel();
  game.Step();
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  // An open screen whose pictures are all hidden: it pauses the game but lets the tap through
  // to the board, so what stops the tap is the pause rule alone.
  gm.SettingsPanel->SetActive(false);
  gm.DailyPanel->SetActive(true);
  // After it opens: the opening raises the screen's tap-swallowing overlay.
  for (int i = 0; i < gm.DailyPanel->ChildCount(); ++i) gm.DailyPanel->GetChild(i)->SetActive(false);
  game.Step();
  game.TapWorld({-1.5f, 1.0f});
  EXPECT_EQ(gm.SelectedBolt.Get(), nullptr);

  GameData::ScrewCount = 3;
  gm.SetTool(Enums::GameToolState::Screw);
  game.TapWorld({-1.5f, 1.0f});
  EXPECT_EQ(Bolt0(), nullptr) << "the armed screw tool removes the bolt even while paused";
}

TEST_F(LevelControllerTest, CountdownReachingExactlyZeroStartsTheTimeOut) {
  game.StartLevel(1);
  GameManager& gm = game.Gm();
  gm.targetTime = TestGame::kFrame;
  const std::string before = gm.TimerText->text;
  game.Step();
  EXPECT_TRUE(gm.isGameFinished);
  EXPECT_EQ(gm.TimerText->text, before) << "the label is not updated in the frame that runs out";
  game.Advance(0.85f);
  EXPECT_TRUE(sounds.Played("Audio/Lose"));
  EXPECT_TRUE(gm.LosePanel->ActiveSelf());
}

TEST_F(LevelControllerTest, CountdownLabel) {
  struct Case {
    float seconds;
    const char* shown;
  };
  for (const Case& c : {Case{75.5f, "01:15"}, Case{59.9f, "00:59"}, Case{180.0f, "03:00"}, Case{0.4f, "00:00"},
                        Case{59.9996f, "01:00"}}) {
    EXPECT_EQ(GameManager::FormatCountdown(c.seconds), c.shown) << c.seconds;
  }
}

TEST_F(LevelControllerTest, PlayTimeCounterDropsTheExcessOverEachSecond) {
  game.StartLevel(1);
  std::vector<int> seen;
  for (int frame = 0; frame < 9; ++frame) {
    game.Step(1, 0.4f);
    seen.push_back(GameData::LevelDuring);
  }
  // 0.4, 0.8, 1.2 -> one second counted, 0.2 s dropped; and so on every third frame.
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3}));
}

TEST_F(LevelControllerTest, ArmedToolFreezesTheCountdownButNotThePlayTime) {
  game.StartLevel(1);
  GameManager& gm = game.Gm();
  GameData::BombCount = 2;
  engine::Node::Destroy(Bolt0());  // the plank would swing if the board were not frozen
  gm.BombButton();
  game.Step();  // the frame that arms the tool still ran on the clock it started with
  const float left = gm.targetTime;
  engine::Node* plank = engine::Node::Find("/Level/Plank 0");
  const engine::Vec3 pose = plank->Position();
  const float angle = plank->EulerAngles().z;
  const std::string label = gm.TimerText->text;
  game.Advance(3.0f);
  EXPECT_FLOAT_EQ(gm.targetTime, left);
  EXPECT_EQ(gm.TimerText->text, label);
  EXPECT_FLOAT_EQ(plank->Position().x, pose.x);
  EXPECT_FLOAT_EQ(plank->Position().y, pose.y);
  EXPECT_FLOAT_EQ(plank->EulerAngles().z, angle);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_GE(GameData::LevelDuring, 2);
}

}  // namespace
