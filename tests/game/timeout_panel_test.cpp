#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/bar.h"
#include "game/game_manager.h"
#include "platform/sdk_util.h"
#include "platform/stats_params.h"
#include "screens/timeout_panel.h"
#include "tests/support/test_game.h"

namespace {

// Without an ad network a video is given up after six checks, a second apart on the unscaled clock.
constexpr float kVideoGiveUp = 6.5f;

using engine::Node;
using testing_support::TestGame;

// The path up to the screen's buttons; a test appends the button's node name.
constexpr const char* kButtons = "/Canvas/GameManager/LosePanel/";
// The text of the toast, which the tests find by counting it in the log.
constexpr const char* kNotReady = "The video is not ready. Please try again.";

// Three planks, each on two bolts; the last is treated as blasted by a bomb before the clock runs
// out, so two count as still in play (a plank that merely fell would still count).
const char* kThreePlanks = R"({
  "planks": [ { "layer": 9, "holes": [[-1.5, 3.0], [1.5, 3.0]] },
              { "layer": 10, "holes": [[-1.5, 0.0], [1.5, 0.0]] },
              { "layer": 11, "holes": [[-1.5, -3.0], [1.5, -3.0]] } ],
  "bolts": [ { "at": [-1.5, 3.0] }, { "at": [1.5, 3.0] }, { "at": [-1.5, 0.0] }, { "at": [1.5, 0.0] },
             { "at": [-1.5, -3.0] }, { "at": [1.5, -3.0] } ],
  "holes": [ { "at": [-1.5, 3.0] }, { "at": [1.5, 3.0] }, { "at": [-1.5, 0.0] }, { "at": [1.5, 0.0] },
             { "at": [-1.5, -3.0] }, { "at": [1.5, -3.0] }, { "at": [0.0, 6.0] } ]
})";

class TimeoutPanelTest : public ::testing::Test {
 protected:
  // The level must be written before it is started, and the plank can be switched off only once
  // the start has created it. Planks are numbered from zero, so Plank 2 is the third.
  void SetUp() override {
    GameData::Guide = true;
    game.WriteLevel(4, kThreePlanks);
    game.StartLevel(4);
    Node::Find("/Level/Plank 2")->GetComponent<Bar>()->IsEnable = false;
  }
  GameManager& Gm() { return game.Gm(); }
  // Looked up at each call and not kept, because a replay loads the level again.
  TimeoutPanel& Screen() { return *Gm().LosePanel->GetComponent<TimeoutPanel>(); }
  bool Shown() { return Gm().LosePanel->ActiveSelf(); }
  // Leaves a hundredth of a second on the clock and runs a full second, so the time-out happens
  // the normal way. A failed ASSERT here ends this helper but not the test that called it.
  void RunOut() {
    Gm().targetTime = 0.01f;
    game.Advance(1.0f);
    ASSERT_TRUE(Shown());
  }
  std::vector<StatsParams> Events(const std::string& name) const {
    std::vector<StatsParams> events;
    for (const auto& e : game.EventsNamed(name)) events.push_back(e.params);
    return events;
  }
  // A parameter of an event, or none when the event lacks it.
  static StatsParams::Value Param(const StatsParams& params, const std::string& key) {
    const StatsParams::Value* value = params.Find(key);
    return value ? *value : StatsParams::Value(std::string("(none)"));
  }
  // Gathers one parameter from all events of a name, so a test can compare the whole sequence in
  // one check.
  std::vector<StatsParams::Value> Params(const std::string& name, const std::string& key) const {
    std::vector<StatsParams::Value> values;
    for (const StatsParams& params : Events(name)) values.push_back(Param(params, key));
    return values;
  }

  TestGame game;
};

// Of the three planks one is switched off, which leaves 2 both on the screen and in the report. A
// miss uses the form without a Type key.
TEST_F(TimeoutPanelTest, ShowingReportsTheMissWithThePlanksStillInPlay) {
  RunOut();
  EXPECT_EQ(Screen().resetBarCount, 2) << "the blasted plank is not counted";
  EXPECT_FALSE(Screen().block->ActiveSelf());
  const auto misses = Events("Level_Miss");
  ASSERT_EQ(misses.size(), 1u);
  EXPECT_EQ(Param(misses[0], "LeftItemNum"), StatsParams::Value(2));
  EXPECT_EQ(Param(misses[0], "LeftTime"), StatsParams::Value(0));
  EXPECT_EQ(misses[0].Find("Type"), nullptr) << misses[0].ToJson();
}

TEST_F(TimeoutPanelTest, EveryReviveGivesTheSameBoardAFreshMinute) {
  SDKUtil::SetGrantVideos(true);
  Node* plank = Node::Find("/Level/Plank 0");
  // Taken before the first time-out, to compare the board with itself after three revives.
  const engine::Vec3 before = plank->Position();
  for (int revive = 0; revive < 3; ++revive) {
    SCOPED_TRACE("revive " + std::to_string(revive + 1));
    RunOut();
    game.TapUi(std::string(kButtons) + "Revive Button");
    game.Step();  // the video closes
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Gm().isGameFinished);
    // A revive sets 60 seconds, and the few frames since then may have used up a little of them.
    EXPECT_GT(Gm().targetTime, 59.9f);
    EXPECT_LE(Gm().targetTime, 60.0f);
  }
  // The counter ends at 3 while the reports below carry 0, 1 and 2.
  EXPECT_EQ(GameData::LevelReviveTimes, 3);
  EXPECT_EQ(Params("Level_Revive", "ReviveTimes"), (std::vector<StatsParams::Value>{0, 1, 2}))
      << "each report is taken before its revive counts";
  EXPECT_EQ(Params("Level_Revive", "LeftItemNum"), (std::vector<StatsParams::Value>{2, 2, 2}));
  const StatsParams::Value revive = std::string("AdRevive");
  EXPECT_EQ(Params("Ads_Click", "AdsType"), (std::vector<StatsParams::Value>{revive, revive, revive}));
  EXPECT_EQ(Events("Level_Miss").size(), 3u) << "one miss for every time the clock ran out";
  EXPECT_NEAR((plank->Position() - before).Length(), 0, 1e-3f) << "the board is left as it was";
}

// Videos are not granted here, so the request runs into its six failed checks; 6.5 s leaves half a
// second to spare.
TEST_F(TimeoutPanelTest, ADeclinedVideoLeavesTheScreenUpAndSaysWhy) {
  RunOut();
  // Counted before the tap, so that just the toast of this attempt is measured.
  const int toasts = game.CountLogged(kNotReady);
  game.TapUi(std::string(kButtons) + "Revive Button");
  game.Advance(kVideoGiveUp);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(Gm().isGameFinished);
  EXPECT_FALSE(Screen().block->ActiveSelf()) << "both buttons can be pressed again";
  EXPECT_EQ(game.CountLogged(kNotReady) - toasts, 1);
  EXPECT_EQ(GameData::LevelReviveTimes, 0);
  EXPECT_TRUE(Events("Level_Revive").empty());
  // The click is reported when the button is pressed, so it is there although no revive followed.
  EXPECT_EQ(Events("Ads_Click").size(), 1u);
}

TEST_F(TimeoutPanelTest, WhileTheVideoIsAskedForTheButtonsAreCovered) {
  SDKUtil::SetGrantVideos(true);
  RunOut();
  Screen().OnClickRevive();
  ASSERT_TRUE(Screen().block->ActiveSelf());
  Node* replay = Node::Find(std::string(kButtons) + "Replay Button");
  const auto hits =
      engine::EventSystem::Current()->RaycastAll(replay->GetComponent<engine::RectTransform>()->WorldRect().Center());
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front()->GetNode(), Screen().block.Get()) << "a tap on Replay lands on the overlay";
  game.Step();
  EXPECT_FALSE(Shown()) << "the answer lowers the overlay and revives";
}

TEST_F(TimeoutPanelTest, ReplayReportsTheFailAndStartsTheSameLevelAgain) {
  // A made-up count that has to turn up in the report as UseScrewNum and still be there after the
  // restart.
  GameData::LevelUseScrewToolTimes = 2;
  RunOut();
  game.TapUi(std::string(kButtons) + "Replay Button");
  // The frame in which the level is loaded again.
  game.Step();
  const auto ends = Events("Level_End");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(Param(ends[0], "Type"), StatsParams::Value(std::string("Fail")));
  EXPECT_EQ(Param(ends[0], "LeftItemNum"), StatsParams::Value(2));
  EXPECT_EQ(Param(ends[0], "UseScrewNum"), StatsParams::Value(2));
  EXPECT_TRUE(game.Logged("Interstitial requested at AdFail"));
  EXPECT_EQ(GameData::CurrLevent, 4);
  EXPECT_EQ(GameData::LevelUseScrewToolTimes, 2) << "only a win clears the level's counters";
  const auto starts = Events("Level_Start");
  // The first start comes from SetUp and the second from the replay, so index 1 is the one whose
  // InType is checked.
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(Param(starts[1], "InType"), StatsParams::Value(std::string("Replay")));
  EXPECT_FALSE(Shown()) << "a fresh level";
}

}  // namespace
