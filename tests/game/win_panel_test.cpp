#include "screens/win_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/store/prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/bar.h"
#include "game/game_manager.h"
#include "platform/sdk_util.h"
#include "platform/stats_sink.h"
#include "screens/coin_bar.h"
#include "tests/support/fixture_levels.h"
#include "tests/support/test_game.h"

namespace {

using engine::Node;
using testing_support::TestGame;

const char* kNextPath = "/Canvas/GameManager/WinPanel/NextButton";
const char* kVideoPath = "/Canvas/GameManager/WinPanel/VideoButton";
const char* kNotReady = "The video is not ready. Please try again.";
const char* kInterstitial = "Interstitial requested at AdEnd";
constexpr int kStartCoins = 1000;
// From the showing until both buttons stand at full size: 1 s delay and 0.35 s pop.
constexpr float kEntrance = 1.4f;
// From level 2 on a win asks for an interstitial; with no ad network attached its wait covers the
// screen for six checks, a second apart on the unscaled clock.
constexpr float kInterstitialWait = 6.1f;
constexpr float kVideoGiveUp = 6.5f;

class WinPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int level : {1, 5, 119}) game.WriteLevel(level, testing_support::kTwoPlankLevel);
  }

  void Start(int level, bool guideDone = true) {
    GameData::Guide = guideDone;
    GameData::CoinCount = kStartCoins;
    game.StartLevel(level);
    game.ClearEvents();
  }
  // Every plank off the board; runs frame by frame until the screen opens after the confetti.
  void Win() {
    for (const engine::Ref<Bar>& bar : Gm().bars) bar->screwed = false;
    ASSERT_TRUE(Gm().CheckIfLevelCompleted());
    for (int frame = 0; frame < 200 && !Gm().WinPanel->ActiveSelf(); ++frame) game.Step();
    ASSERT_TRUE(Gm().WinPanel->ActiveSelf());
    shownAt = Now();
  }
  void WinAndSettle(int level) {
    Start(level);
    Win();
    game.Advance(kInterstitialWait);  // the entrance is over well before
  }
  void ShowAgain() {
    Gm().WinPanel->SetActive(false);
    game.Step();
    Gm().WinPanel->SetActive(true);
    game.Step();
  }

  GameManager& Gm() const { return game.Gm(); }
  WinPanel& Panel() const { return *Gm().WinPanel->GetComponent<WinPanel>(); }
  double Now() { return game.Get().GetClocks().unscaledTime; }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const TestGame::Event& e : game.Events()) names.push_back(e.name);
    return names;
  }
  std::string OnlyEvent(const std::string& name) const {
    const auto found = game.EventsNamed(name);
    if (found.size() != 1) return name + " emitted " + std::to_string(found.size()) + " times";
    return StatsSink::ToJsonLine(name, found[0].params);
  }

  TestGame game;
  double shownAt = 0;
};

std::string ItemGet(int level, int amount, const std::string& type, int balance) {
  return R"({"name":"Item_Get","params":{"ItemType":"Gold","Level_ID":)" + std::to_string(level) + R"(,"ItemNum":)" +
         std::to_string(amount) + R"(,"Type":")" + type + R"(","ItemAll":)" + std::to_string(balance) + "}}";
}

// What a win emits and requests depends on the level won and on the tutorial flag.
TEST_F(WinPanelTest, WinEmitsItsEventsInOrderAndRequestsAdsAfterLevelOne) {
  struct Case {
    int level;
    bool guideDone;
    std::vector<std::string> events;
    bool ads;
  };
  const Case cases[] = {
      {1, false, {"Guide_Done", "Level_End", "Item_Get"}, false},
      {1, true, {"Level_End", "Item_Get"}, false},  // level 1 again, after the wrap past 119
      {5, true, {"Level_End", "Item_Get"}, true},
      {119, true, {"Level_End", "Item_Get"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.guideDone ? "" : ", tutorial running"));
    Start(c.level, c.guideDone);
    const int interstitials = game.CountLogged(kInterstitial);
    Win();
    EXPECT_EQ(EventNames(), c.events);
    EXPECT_TRUE(GameData::Guide);
    if (!c.guideDone) {
      EXPECT_EQ(OnlyEvent("Guide_Done"), R"({"name":"Guide_Done","params":{"guide_id":1}})");
    }
    EXPECT_EQ(game.CountLogged(kInterstitial) - interstitials, c.ads ? 1 : 0);
    EXPECT_EQ(OnlyEvent("Item_Get"), ItemGet(c.level, 200, "LevelWin", kStartCoins + 200));
    EXPECT_EQ(GameData::CurrLevent, c.level + 1);
    EXPECT_EQ(GameData::CoinCount, kStartCoins + 200);
  }
}

TEST_F(WinPanelTest, LevelEndReportsTheAttemptJustWonThenItsCountersAreCleared) {
  Start(5);
  GameData::IsNewUser = true;
  GameData::LevelDuring = 42;
  GameData::LevelEnterCount = 3;
  GameData::LevelUseScrewToolTimes = 2;
  GameData::LevelUseBombToolTimes = 1;
  GameData::LevelReviveTimes = 1;
  GameData::LevelUnlockHoles = 1;
  GameData::LevelUseCoin = 500;
  GameData::LevelPlayWay = Enums::LevelPlayWay::Restart;
  Gm().targetTime = 12.9f;
  Win();

  // Both planks are still in play, yet a win reports none left.
  EXPECT_EQ(OnlyEvent("Level_End"),
            R"({"name":"Level_End","params":{"Level_ID":5,"Duration":42,"Starttimes":3,"Type":"Win",)"
            R"("UseScrewNum":2,"UseBombNum":1,"ReviveTimes":1,"AddHoleNum":1,"UseGoldNum":500,"LeftTime":12,)"
            R"("LeftItemNum":0,"InType":"Restart","IsNew":true}})");
  for (int counter : {static_cast<int>(GameData::LevelEnterCount), static_cast<int>(GameData::LevelUseScrewToolTimes),
                      static_cast<int>(GameData::LevelUseBombToolTimes), static_cast<int>(GameData::LevelReviveTimes),
                      static_cast<int>(GameData::LevelUnlockHoles), static_cast<int>(GameData::LevelUseCoin),
                      static_cast<int>(GameData::LevelDuring)})
    EXPECT_EQ(counter, 0);
  EXPECT_FALSE(GameData::LevelEntered);
  EXPECT_EQ(GameData::LevelPlayWay, Enums::LevelPlayWay::Normal);
  // Final on disk at once: an app closed on this screen resumes on the next level, paid.
  EXPECT_EQ(engine::Prefs::GetInt("CurrentLevel", 0), 6);
  EXPECT_EQ(engine::Prefs::GetInt("CoinCount", 0), kStartCoins + 200);
}

// The win's coins and the watched video's double both stop at the limit of a count.
TEST_F(WinPanelTest, CoinsNearTheLimitStopThereOnAWinAndItsVideo) {
  SDKUtil::SetGrantVideos(true);
  Start(5);
  GameData::CoinCount = std::numeric_limits<int>::max() - 3;
  Win();
  EXPECT_EQ(static_cast<int>(GameData::CoinCount), std::numeric_limits<int>::max());
  game.Advance(kEntrance);
  const int videos = GameData::VideoAdCount;
  game.TapUi(kVideoPath);
  game.Advance(kVideoGiveUp);
  ASSERT_EQ(GameData::VideoAdCount, videos + 1) << "the video was watched and paid";
  EXPECT_EQ(static_cast<int>(GameData::CoinCount), std::numeric_limits<int>::max());
}

TEST_F(WinPanelTest, ShowingTheScreenAgainPaysAndAdvancesNoFurther) {
  Start(5);
  Win();
  const int interstitials = game.CountLogged(kInterstitial);
  game.Advance(kEntrance);
  ShowAgain();
  EXPECT_EQ(GameData::CoinCount, kStartCoins + 200);
  EXPECT_EQ(GameData::CurrLevent, 6);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"Level_End", "Item_Get"}));
  EXPECT_EQ(game.CountLogged(kInterstitial), interstitials);
  // The screen itself presents itself again: the buttons pop in anew.
  EXPECT_FLOAT_EQ(Panel().btnNext->LocalScale().x, 0.0f);
  game.Advance(kEntrance);
  EXPECT_FLOAT_EQ(Panel().btnNext->LocalScale().x, 1.0f);
  EXPECT_TRUE(Gm().coinBar->GetNode()->ActiveSelf());
}

TEST_F(WinPanelTest, CoinBarShowsTheOldBalanceThenCountsUpToTheAward) {
  Start(5);
  EXPECT_FALSE(Gm().coinBar->GetNode()->ActiveSelf());
  Win();
  EXPECT_TRUE(Gm().coinBar->GetNode()->ActiveSelf());
  EXPECT_EQ(Gm().coinBar->coinText->text, std::to_string(kStartCoins));
  EXPECT_GT(Gm().coinBar->GetNode()->ChildCount(), CoinBar::kFlyingCoins) << "coins fly in";
  game.Advance(1.0f);
  EXPECT_EQ(Gm().coinBar->coinText->text, std::to_string(kStartCoins + 200));
}

TEST_F(WinPanelTest, NextStartsTheLevelNowCurrent) {
  struct Case {
    int won;
    int next;
  };
  for (const Case c : {Case{5, 6}, Case{119, 1}}) {
    SCOPED_TRACE("won " + std::to_string(c.won));
    Start(c.won);
    Win();
    const engine::Ref<GameManager> winner(&Gm());
    game.TapUi(kNextPath);
    EXPECT_TRUE(winner) << "Next takes no tap before it has popped in";
    game.Advance(kInterstitialWait);
    game.TapUi(kNextPath);
    EXPECT_FALSE(winner) << "the game scene was loaded anew";
    EXPECT_EQ(Gm().LevelNumber(), c.next);
    EXPECT_EQ(GameData::CoinCount, kStartCoins + 200);
  }
}

TEST_F(WinPanelTest, NextHidesTheCoinBarBeforeTheSceneGoes) {
  WinAndSettle(5);
  Panel().Next();
  EXPECT_FALSE(Gm().coinBar->GetNode()->ActiveSelf());
}

TEST_F(WinPanelTest, VideoButtonPaysOnlyForAWatchedVideoAndThenMovesOn) {
  struct Case {
    const char* name;
    bool granted;
    float answer;  // until the ad service has answered the request
    int coins;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"declined", false, kVideoGiveUp, kStartCoins + 200, {"Ads_Click"}},
      {"granted", true, TestGame::kFrame, kStartCoins + 800, {"Ads_Click", "Item_Get"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WinAndSettle(5);
    game.ClearEvents();
    SDKUtil::SetGrantVideos(c.granted);
    const int toasts = game.CountLogged(kNotReady);
    const engine::Ref<GameManager> winner(&Gm());

    game.TapUi(kVideoPath);
    game.Advance(c.answer);  // the video closes, or the wait for one gives up
    EXPECT_EQ(EventNames(), c.events);
    EXPECT_EQ(OnlyEvent("Ads_Click"),
              R"({"name":"Ads_Click","params":{"AdsType":"AdSettleDouble","Level_ID":6,"IsNew":false}})")
        << "the level already counts as the next one";
    if (c.granted) {
      EXPECT_EQ(OnlyEvent("Item_Get"), ItemGet(6, 600, "AdSettleDouble", kStartCoins + 800));
    }
    EXPECT_EQ(GameData::CoinCount, c.coins);
    EXPECT_EQ(game.CountLogged(kNotReady) - toasts, c.granted ? 0 : 1);
    EXPECT_EQ(Panel().block->ActiveSelf(), c.granted) << "the overlay stays while the screen leaves";

    // A second tap on the coin button: a new request after a refusal, nothing while leaving.
    game.TapUi(kVideoPath);
    game.Step();
    EXPECT_EQ(game.EventsNamed("Ads_Click").size(), c.granted ? 1u : 2u);
    EXPECT_EQ(GameData::CoinCount, c.coins);

    game.Advance(0.55f);
    ASSERT_TRUE(winner) << "the screen is still up 0.6 s after the reward";
    if (c.granted) {
      EXPECT_FLOAT_EQ(Panel().btnNext->LocalScale().x, 0.0f);
      EXPECT_FLOAT_EQ(Panel().btnCoin->LocalScale().x, 0.0f);
    } else {
      EXPECT_FLOAT_EQ(Panel().btnNext->LocalScale().x, 1.0f);
      EXPECT_FLOAT_EQ(Panel().btnCoin->LocalScale().x, 1.0f);
    }
    game.Advance(0.3f);
    EXPECT_EQ(winner == nullptr, c.granted) << "a paid video moves on by itself";
    EXPECT_EQ(Gm().LevelNumber(), c.granted ? 6 : 5);
  }
}

// The answer may come after the level was left: the player watched the video, so the coins are
// paid all the same; only the screen's part, the fly-in and the exit, needs the screen.
TEST_F(WinPanelTest, AVideoAnsweredAfterTheSceneWasReplacedIsStillPaid) {
  WinAndSettle(5);
  SDKUtil::SetGrantVideos(true);
  game.ClearEvents();
  Panel().OnClickCoin();
  game.StartLevel(6);  // the answer is still queued
  game.Step();
  EXPECT_EQ(GameData::CoinCount, kStartCoins + 800);
  EXPECT_EQ(GameData::VideoAdCount, 1);
  ASSERT_EQ(game.EventsNamed("Item_Get").size(), 1u);
  EXPECT_EQ(OnlyEvent("Item_Get"), ItemGet(6, 600, "AdSettleDouble", kStartCoins + 800));
}

TEST_F(WinPanelTest, RequestRaisesTheOverlayUntilTheVideoAnswers) {
  for (const bool granted : {false, true}) {
    SCOPED_TRACE(granted ? "granted" : "declined");
    WinAndSettle(5);
    SDKUtil::SetGrantVideos(granted);
    Panel().OnClickCoin();
    // A refusal answers when the wait gives up; a video answers in a later frame.
    if (!granted) game.Advance(kVideoGiveUp);
    EXPECT_EQ(Panel().block->ActiveSelf(), granted);
  }
}

// The game is paused while the screen is open; its entrance must play all the same.
TEST_F(WinPanelTest, ButtonsPopInOnTheUnscaledClock) {
  Start(5);
  Win();
  float peakNext = 0, peakCoin = 0;
  while (Now() < shownAt + kEntrance + 0.1) {
    game.Step();
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    const float next = Panel().btnNext->LocalScale().x, coin = Panel().btnCoin->LocalScale().x;
    if (Now() < shownAt + 0.98) {
      ASSERT_EQ(next, 0.0f) << "each button waits 1 s";
      ASSERT_EQ(coin, 0.0f);
    }
    peakNext = std::max(peakNext, next);
    peakCoin = std::max(peakCoin, coin);
  }
  EXPECT_GT(peakNext, 1.0f) << "OutBack overshoots";
  EXPECT_GT(peakCoin, 1.0f);
  EXPECT_FLOAT_EQ(Panel().btnNext->LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(Panel().btnCoin->LocalScale().x, 1.0f);
}

TEST_F(WinPanelTest, CoinButtonPulseKeepsToGameTime) {
  WinAndSettle(5);
  game.Advance(1.0f);
  EXPECT_FLOAT_EQ(Panel().btnCoin->LocalScale().x, 1.0f) << "still while the game is paused";

  // With the controller's pause rule out of the way, game time runs and the pulse with it.
  Gm().SetEnabled(false);
  engine::Time::SetTimeScale(1);
  struct Sample {
    float after;
    float scale;
  };
  for (const Sample s : {Sample{0.25f, 1.05f}, Sample{0.25f, 1.1f}, Sample{0.5f, 1.0f}, Sample{0.25f, 1.05f}}) {
    game.Advance(s.after);
    EXPECT_NEAR(Panel().btnCoin->LocalScale().x, s.scale, 0.005f);
  }
  EXPECT_FLOAT_EQ(Panel().btnNext->LocalScale().x, 1.0f) << "Next does not pulse";
}

// A screen no taller than 1.99 times its width has the buttons lower, once.
TEST_F(WinPanelTest, ShortScreenLowersTheButtonsOnce) {
  struct Case {
    int width, height;
    bool lowered;
  };
  for (const Case c : {Case{1080, 1920, true}, Case{1000, 1990, true}, Case{1080, 2340, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    engine::Screen::SetResolution(c.width, c.height);
    Start(5);
    auto y = [](Node* node) { return node->GetComponent<engine::RectTransform>()->AnchoredPosition().y; };
    const float next = y(Panel().btnNext.Get()), coin = y(Panel().btnCoin.Get());
    Win();
    ShowAgain();
    EXPECT_FLOAT_EQ(next - y(Panel().btnNext.Get()), c.lowered ? 130.0f : 0.0f);
    EXPECT_FLOAT_EQ(coin - y(Panel().btnCoin.Get()), c.lowered ? 80.0f : 0.0f);
  }
}

}  // namespace
