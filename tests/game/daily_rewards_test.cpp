#include "screens/daily_rewards_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "platform/ad_helper.h"
#include "platform/sdk_util.h"
#include "screens/coin_bar.h"
#include "screens/global_game_tip.h"
#include "support/test_game.h"

namespace {

// Without an ad network a video is given up after six checks, a second apart on the unscaled clock.
constexpr float kVideoGiveUp = 6.5f;

using engine::Node;
using engine::Prefs;
using testing_support::TestGame;

// Tapping by path goes through the UI, so the overlay can swallow it. Calling the panel's OnClick
// methods directly gets past the overlay, which some tests do on purpose.
constexpr const char* kClaim = "/Canvas/GameManager/DailyPanel/Container/BtnClaim";
constexpr const char* kClaim2 = "/Canvas/GameManager/DailyPanel/Container/BtnClaim2";
// Indexed by the stored cycle position, so day 1 is index 0 and day 7, with 1000 coins, is index
// 6.
constexpr int kAmounts[DailyRewardsPanel::kDays] = {200, 300, 500, 600, 700, 800, 1000};
// Opening: the dialog pops in after 0.1 s for 0.35 s, then the buttons for 0.35 s.
constexpr float kOpening = 0.8f;
// Claiming: the mark pops in for 0.5 s, a 0.3 s pause, the dialog shrinks away for 0.4 s.
constexpr float kClosing = 1.2f;

// Name and parameters become one string, so a single comparison covers the event, its values and
// their order.
std::string Describe(const TestGame::Event& e) { return e.name + e.params.ToJson(); }

// The game on level 2 with the tutorial done; "today" is whatever day the test chooses.
class DailyRewardsTest : public ::testing::Test {
 protected:
  DailyRewardsTest() {
    // Noon UTC on day `today` of a 31-day month, moving with the frames like the test clock.
    engine::WallClock::Use({[this] {
                              const auto day = std::chrono::sys_days{std::chrono::year{2026} / 7 /
                                                                     std::chrono::day{static_cast<unsigned>(today)}};
                              return engine::WallClock::TimePoint{day + std::chrono::hours{12}};
                            },
                            [](engine::WallClock::TimePoint) { return std::chrono::seconds{0}; }});
    game.MarkDailyRewardClaimed();
    GameData::Guide = true;
    GameData::CoinCount = 50;
  }

  // Stores the cycle and the last claim, then starts the level, which decides whether to offer.
  void StartWith(int daily, int claimday) {
    Prefs::SetInt("daily", daily);
    Prefs::SetInt("claimday", claimday);
    game.StartLevel(2);
  }
  // Starts with today's gift open and lets the opening finish.
  void OpenOn(int daily) {
    // 0 is no day of the month, so today's gift is open whatever the test chose as today.
    StartWith(daily, 0);
    ASSERT_TRUE(Shown());
    game.Advance(kOpening);
    // Drops what the level start logged, so a test can compare the complete event list with its
    // own actions.
    game.ClearEvents();
  }

  // Looked up afresh on each call, because starting a level replaces the scene and a kept
  // reference would point into the old one.
  DailyRewardsPanel& Panel() const { return *game.Gm().DailyPanel->GetComponent<DailyRewardsPanel>(); }
  bool Shown() const { return game.Gm().DailyPanel->ActiveSelf(); }
  bool Blocked() const { return Panel().block->ActiveSelf(); }
  bool CoinBarShown() const { return game.Gm().coinBar->GetNode()->ActiveSelf(); }
  Node* Item(int i) const { return Panel().dayitems[i].Get(); }
  engine::Text* CaptionOf(int i) const { return Item(i)->GetChild(0)->GetComponent<engine::Text>(); }
  bool MarkShown(int i) const { return Item(i)->FindChild("Claimed")->ActiveSelf(); }
  // Both signs must agree: the item's own image is enabled and its "Today" child is active.
  bool Lit(int i) const {
    return Item(i)->GetComponent<engine::Image>()->IsEnabled() && Item(i)->FindChild("Today")->ActiveSelf();
  }
  float Scale(Node* node) const { return node->LocalScale().x; }
  float ButtonScale() const { return Scale(Panel().btnClaim->GetNode()); }

  int today = 14;
  TestGame game;
};

TEST_F(DailyRewardsTest, OfferedAtLevelStartOnlyWhenTodayIsUnclaimedAndTheTutorialIsDone) {
  struct Case {
    const char* what;
    bool guide;
    int claimday;
    int today;
    bool offered;
  };
  const Case cases[] = {
      {"first run: nothing claimed yet", true, 0, 14, true},
      {"claimed yesterday", true, 13, 14, true},
      {"claimed at the end of last month", true, 31, 1, true},
      {"claimed today", true, 14, 14, false},
      // Only the day of the month is stored, so the 5th of a later month reads as claimed.
      {"claimed on the same day of an earlier month", true, 5, 5, false},
      {"tutorial not done", false, 0, 14, false},
      {"tutorial not done, claimed yesterday", false, 13, 14, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData::Guide = c.guide;
    today = c.today;
    StartWith(0, c.claimday);
    EXPECT_EQ(DailyRewardsPanel::TodayIsClaimed(), c.claimday == c.today);
    EXPECT_EQ(Shown(), c.offered);
    EXPECT_EQ(CoinBarShown(), c.offered) << "the screen shows the coin bar";
    if (c.offered) {
      EXPECT_EQ(game.Gm().TimerText->text, "01:30") << "the level's own time under the gift";
    }
    game.Step();
    EXPECT_EQ(engine::Time::TimeScale(), c.offered ? 0.0f : 1.0f) << "an open screen pauses the level";
  }
}

TEST_F(DailyRewardsTest, InitMarksTheDaysBeforeTodayAndLightsUpToday) {
  for (const int daily : {0, 1, 3, 5, 6}) {
    SCOPED_TRACE("daily " + std::to_string(daily));
    OpenOn(daily);
    EXPECT_EQ(Panel().claimDay, daily);
    for (int i = 0; i < DailyRewardsPanel::kDays; ++i) {
      SCOPED_TRACE("item " + std::to_string(i));
      EXPECT_EQ(Item(i)->FindChild("TextV")->GetComponent<engine::Text>()->text, "+" + std::to_string(kAmounts[i]));
      // With daily at 3, items 0 to 2 carry the mark, item 3 is lit and reads "TODAY", and items 4
      // to 6 read "DAY 5" to "DAY 7" with neither.
      EXPECT_EQ(MarkShown(i), i < daily);
      EXPECT_EQ(Lit(i), i == daily);
      engine::Text* caption = CaptionOf(i);
      if (i == daily) {
        EXPECT_EQ(caption->text, "TODAY");
        EXPECT_EQ(caption->color, (engine::Color{0, 1, 0, 1}));
      } else {
        EXPECT_EQ(caption->text, "DAY " + std::to_string(i + 1));
        EXPECT_NE(caption->color, (engine::Color{0, 1, 0, 1}));
      }
    }
  }
}

TEST_F(DailyRewardsTest, AStoredDayOutOfRangeStartsTheCycleAgain) {
  // Valid positions run from 0 to 6, so 7 is the first one past the end.
  for (const int daily : {7, -1, 1000}) {
    SCOPED_TRACE("daily " + std::to_string(daily));
    OpenOn(daily);
    EXPECT_EQ(Panel().claimDay, 0);
    EXPECT_EQ(CaptionOf(0)->text, "TODAY");
    EXPECT_TRUE(game.Logged("out of range"));
    game.TapUi(kClaim);
    EXPECT_EQ(GameData::CoinCount, 50 + 200);
    // The claim continues from the corrected position: 0 pays 200 and stores 1, not the stored
    // value plus one.
    EXPECT_EQ(Prefs::GetInt("daily", -1), 1);
    GameData::CoinCount = 50;
    // Coins and log are reset so that each pass has to earn its own payout and write its own
    // message.
    game.ClearLog();
  }
}

TEST_F(DailyRewardsTest, OpeningPlaysOnTheUnscaledClockWhileTheGameIsPaused) {
  StartWith(2, 0);
  ASSERT_TRUE(Shown());
  Node* container = Panel().container.Get();
  EXPECT_TRUE(Blocked());
  EXPECT_FLOAT_EQ(Scale(container), 0.0f);
  EXPECT_FLOAT_EQ(ButtonScale(), 0.0f);
  EXPECT_FLOAT_EQ(Scale(Panel().btnClaim2->GetNode()), 0.0f);

  game.Advance(0.08f);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_FLOAT_EQ(Scale(container), 0.0f) << "the pop-in waits 0.1 s";
  game.TapUi(kClaim);
  EXPECT_EQ(GameData::CoinCount, 50) << "the overlay swallows taps during the pop-in";

  float peak = 0;
  // Stops just short of 0.45 s, where the pop-in ends (0.1 s wait plus 0.35 s), so the overlay
  // must still be up in each frame of the loop.
  while (game.Get().GetClocks().unscaledTime < 0.42) {
    game.Step();
    peak = std::max(peak, Scale(container));
    EXPECT_TRUE(Blocked());
    EXPECT_FLOAT_EQ(ButtonScale(), 0.0f) << "the buttons wait for the dialog";
  }
  EXPECT_GT(peak, 1.0f) << "the dialog overshoots as it pops in";
  // Now a little past 0.5 s: the dialog is at full size and the buttons are partway through their
  // own 0.35 s, which ends at about 0.8 s.
  game.Advance(0.1f);
  EXPECT_FLOAT_EQ(Scale(container), 1.0f);
  EXPECT_FALSE(Blocked());
  EXPECT_GT(ButtonScale(), 0.0f);
  EXPECT_LT(ButtonScale(), 1.0f);
  game.Advance(0.4f);
  EXPECT_FLOAT_EQ(ButtonScale(), 1.0f);
  EXPECT_FLOAT_EQ(Scale(Panel().btnClaim2->GetNode()), 1.0f);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the game stayed paused throughout";
}

TEST_F(DailyRewardsTest, ClaimPaysTodayAdvancesTheCycleRecordsTheDayAndCloses) {
  struct Case {
    int daily;
    bool video;
    int paid;
    int next;
  };
  // The video doubles the day's amount, so daily 5 pays 2 × 800 = 1600. From daily 6 the next
  // position wraps to 0, paid by video or not.
  const Case cases[] = {
      {0, false, 200, 1}, {0, true, 400, 1},   {3, false, 600, 4},
      {5, true, 1600, 6}, {6, false, 1000, 0}, {6, true, 2000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("daily " + std::to_string(c.daily) + (c.video ? " by video" : " free"));
    SDKUtil::SetGrantVideos(c.video);
    GameData::CoinCount = 50;
    OpenOn(c.daily);
    game.TapUi(c.video ? kClaim2 : kClaim);
    if (c.video) game.Step();  // the video's reward arrives in a later frame

    EXPECT_EQ(GameData::CoinCount, 50 + c.paid);
    EXPECT_EQ(Prefs::GetInt("daily", -1), c.next);
    EXPECT_EQ(Prefs::GetInt("claimday", -1), today);
    EXPECT_TRUE(DailyRewardsPanel::TodayIsClaimed());
    std::vector<std::string> expected;
    // The two events use different strings, AdDailyRewards for the click and AdDailyReward for the
    // coins, and they are compared exactly. The click is logged before the coins.
    if (c.video) expected.push_back(R"(Ads_Click{"AdsType":"AdDailyRewards","Level_ID":2,"IsNew":false})");
    expected.push_back(R"(Item_Get{"ItemType":"Gold","Level_ID":2,"ItemNum":)" + std::to_string(c.paid) +
                       R"(,"Type":")" + (c.video ? "AdDailyReward" : "DailyReward") + R"(","ItemAll":)" +
                       std::to_string(50 + c.paid) + "}");
    std::vector<std::string> got;
    for (const TestGame::Event& e : game.Events()) got.push_back(Describe(e));
    EXPECT_EQ(got, expected);

    EXPECT_TRUE(MarkShown(c.daily)) << "today's item is marked at once";
    EXPECT_TRUE(Blocked()) << "nothing else may be tapped while the dialog closes";
    // A direct call gets past the overlay, so paying once must hold in the panel itself and not
    // just in what can be tapped.
    Panel().OnClickClaim();
    EXPECT_EQ(GameData::CoinCount, 50 + c.paid) << "today's gift is paid once";

    // At 1.1 s the dialog is still shrinking, while the bar's count, 0.5 s of waiting and 0.4 s of
    // running, is already over. The next 0.15 s passes the end of the closing at 1.2 s.
    game.Advance(kClosing - 0.1f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(game.Gm().coinBar->coinText->text, std::to_string(50 + c.paid)) << "the bar has counted up";
    game.Advance(0.15f);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(CoinBarShown()) << "closing hides the coin bar";
    game.Step();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the level runs again";
  }
}

TEST_F(DailyRewardsTest, ClaimAnimatesTheMarkThenShrinksTheDialog) {
  OpenOn(1);
  Node* bar = game.Gm().coinBar->GetNode();
  // Taken before the claim, because the flying coins are added as children of the bar.
  const int barChildren = bar->ChildCount();
  game.TapUi(kClaim);
  EXPECT_EQ(bar->ChildCount(), barChildren + CoinBar::kFlyingCoins) << "coins fly to the bar";
  Node* tick = Item(1)->FindChild("Claimed")->GetChild(0);
  Node* container = Panel().container.Get();
  EXPECT_LT(Scale(tick), 0.5f) << "the tick pops in from nothing";
  game.Advance(0.3f);
  EXPECT_LT(ButtonScale(), 0.8f) << "the buttons shrink away";
  game.Advance(0.2f);
  EXPECT_FLOAT_EQ(Scale(tick), 1.0f);
  EXPECT_FLOAT_EQ(ButtonScale(), 0.0f);
  // At 0.75 s the mark is done (0.5 s) but the 0.3 s pause is not, so the dialog must still be at
  // full size.
  game.Advance(0.25f);
  EXPECT_FLOAT_EQ(Scale(container), 1.0f) << "a pause before the dialog leaves";
  // At 1.15 s the shrinking, which runs from 0.8 s to 1.2 s, is nearly done but the screen is
  // still active.
  game.Advance(0.4f);
  EXPECT_LT(Scale(container), 0.5f);
  EXPECT_TRUE(Shown());
}

TEST_F(DailyRewardsTest, DeclinedVideoShowsTheToastAndLeavesTheFreeClaimOpen) {
  SDKUtil::SetGrantVideos(false);
  OpenOn(2);
  game.TapUi(kClaim2);
  game.Advance(kVideoGiveUp);

  ASSERT_NE(GlobalGameTip::instance, nullptr);
  EXPECT_EQ(GlobalGameTip::instance->txtInfo->text, "The video is not ready. Please try again.");
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(GameData::CoinCount, 50);
  // The cycle and the claim day are untouched, which is what keeps the free claim open after a
  // failed video.
  EXPECT_EQ(Prefs::GetInt("daily", -1), 2);
  EXPECT_EQ(Prefs::GetInt("claimday", -1), 0);
  ASSERT_EQ(game.Events().size(), 1u);
  EXPECT_EQ(game.Events()[0].name, "Ads_Click");
  EXPECT_FALSE(MarkShown(2));

  // Longer than the 1.2 s a closing takes, so a closing started by mistake would have hidden the
  // screen by now.
  game.Advance(3.0f);
  EXPECT_TRUE(Shown()) << "the screen stays open";
  EXPECT_FLOAT_EQ(ButtonScale(), 1.0f);
  game.TapUi(kClaim);
  EXPECT_EQ(GameData::CoinCount, 50 + 500);
  EXPECT_EQ(Prefs::GetInt("daily", -1), 3);
}

TEST_F(DailyRewardsTest, GrantedVideoKeepsTheOverlayUpUntilItPaysOut) {
  SDKUtil::SetGrantVideos(true);
  OpenOn(4);
  Panel().OnClickClaim2();
  EXPECT_TRUE(Blocked()) << "the free claim cannot be taken while the video runs";
  EXPECT_EQ(GameData::CoinCount, 50) << "nothing is paid before the video's reward";
  game.Step();
  // Daily 4 is worth 700, doubled to 1400.
  EXPECT_EQ(GameData::CoinCount, 50 + 1400);
  EXPECT_TRUE(Blocked()) << "and the overlay stays up while the dialog closes";
}

// The doubled gift is the player's once the video is watched, even when the level was reloaded
// before the answer came: the coins and the day's claim are saved without the screen.
TEST_F(DailyRewardsTest, ADoubledClaimAnsweredAfterTheSceneWasReplacedIsStillPaid) {
  SDKUtil::SetGrantVideos(true);
  OpenOn(3);
  Panel().OnClickClaim2();
  // Replaces the panel that asked for the video, so the payout cannot depend on that panel still
  // being there. Daily 3 then pays 2 × 600 = 1200 on top of 50.
  game.StartLevel(2);  // the answer is still queued
  game.Step();
  EXPECT_EQ(GameData::CoinCount, 50 + 2 * kAmounts[3]);
  EXPECT_EQ(Prefs::GetInt("daily", -1), 4);
  EXPECT_EQ(Prefs::GetInt("claimday", -1), today);
  EXPECT_EQ(game.EventsNamed("Item_Get").size(), 1u);
}

// A host whose videos are always ready and whose results the test reports by hand.
class HandReportedAds : public AdHelper {
 public:
  bool isRewardVideoReady(const std::string&) override { return true; }
  // Keeps the request id, which the test must hand back when it reports a result; 0 means that no
  // video has been shown.
  void showRewardVideoFor(const std::string&, const std::string&, VideoRequestId request) override { shown = request; }
  VideoRequestId shown = 0;
};

// The video closes without its reward, the player takes the plain gift, and then the reward
// comes after all: the request was answered already, so the late reward changes nothing.
TEST_F(DailyRewardsTest, ALateDoubledRewardAfterThePlainClaimPaysNothingMore) {
  auto owned = std::make_unique<HandReportedAds>();
  HandReportedAds* ads = owned.get();
  SDKUtil::Instance()->UseAdHelper(std::move(owned));
  OpenOn(3);
  Panel().OnClickClaim2();
  ASSERT_NE(ads->shown, 0u);
  SDKUtil::Instance()->onRewardVideoClose(SDKUtil::kClosedWithoutReward, "AdDailyRewards", ads->shown);
  game.Advance(SDKUtil::kCloseAnswerDelay + 0.1f);
  ASSERT_FALSE(Blocked()) << "answered: the screen is open for taps again";
  Panel().OnClickClaim();
  EXPECT_EQ(GameData::CoinCount, 50 + kAmounts[3]);

  SDKUtil::Instance()->onRewardVideoClose(SDKUtil::kRewardEarned, "AdDailyRewards", ads->shown);
  EXPECT_EQ(GameData::CoinCount, 50 + kAmounts[3]);
  EXPECT_EQ(Prefs::GetInt("daily", -1), 4) << "the cycle moved on once";
  EXPECT_EQ(GameData::VideoAdCount, 0) << "a reward after the answer is not counted";
  EXPECT_TRUE(Blocked()) << "the closing dialog keeps its overlay";
}

TEST_F(DailyRewardsTest, HiddenWhileClosingDoesNotHideTheCoinBarLater) {
  OpenOn(0);
  game.TapUi(kClaim);
  // Falls in the pause between the mark's pop-in and the shrinking, so the rest of the closing is
  // still pending when the screen is hidden.
  game.Advance(0.6f);
  // The win sequence closes every open screen at once, and the win screen shows the bar.
  game.Gm().DailyPanel->SetActive(false);
  game.Gm().coinBar->GetNode()->SetActive(true);
  // Long enough for that pending rest to have run out; had it survived the hiding, it would have
  // switched the coin bar off again.
  game.Advance(kClosing);
  EXPECT_TRUE(CoinBarShown());
}

TEST_F(DailyRewardsTest, AWeekOfClaimsWalksTheCycleAndStartsAgain) {
  int coins = 50;
  // Days not played do not reset the cycle: the days of the month jump here and there.
  const int days[] = {3, 4, 9, 10, 20, 21, 22, 1, 2};
  for (int n = 0; n < 9; ++n) {
    SCOPED_TRACE("claim " + std::to_string(n + 1));
    today = days[n];
    game.StartLevel(2);
    ASSERT_TRUE(Shown());
    game.Advance(kOpening);
    // Nine claims run past the seven-day cycle: claim 8 (n = 7) is back at index 0 with 200 coins,
    // and claim 9 pays 300.
    const int index = n % DailyRewardsPanel::kDays;
    EXPECT_EQ(CaptionOf(index)->text, "TODAY");
    for (int i = 0; i < DailyRewardsPanel::kDays; ++i) EXPECT_EQ(MarkShown(i), i < index);
    game.TapUi(kClaim);
    coins += kAmounts[index];
    EXPECT_EQ(GameData::CoinCount, coins);
    // The closing is left to finish before the level restarts, so the second check sees a fresh
    // offer decision on the same day.
    game.Advance(kClosing + 0.1f);
    game.StartLevel(2);
    EXPECT_FALSE(Shown()) << "not offered again on the same day";
  }
}

}  // namespace
