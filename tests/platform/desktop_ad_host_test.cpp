#include "platform/desktop_ad_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "platform/peloria_helper.h"
#include "platform/sdk_util.h"
#include "tests/support/test_game.h"

namespace {

using testing_support::TestGame;

// The facade over the phone's adapter over the desktop host: the whole ad flow of the desktop
// build, driven frame by frame; the host's own thread is waited for where it answers.
class DesktopAdHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk = SDKUtil::Instance();
    auto owned = std::make_unique<DesktopAdHost>();
    // Taken before ownership moves into the adapter and on into the facade; it is valid only until
    // another helper is installed.
    host = owned.get();
    sdk->UseAdHelper(std::make_unique<PeloriaHelper>(std::move(owned)));
  }

  void RequestVideo(const std::string& placement) {
    sdk->ShowVideo(placement, [this](bool rewarded) { answers.push_back(rewarded); });
  }
  // The host's thread has answered and the main thread has run what it queued.
  void Settle() {
    // The order matters: a step taken before the flush could run before the host's thread has
    // queued its answer.
    host->Flush();
    game.Step();
  }
  void WatchToTheEnd() { game.Advance(DesktopAdHost::kVideoSeconds + 0.1f); }
  // A missing screen, node or text yields a marker string, so a comparison fails with a readable
  // message instead of a null access.
  std::string Shown(const char* label) const {
    engine::Node* node = host->Screen() ? host->Screen()->GetNode()->FindChild(label) : nullptr;
    engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no " + std::string(label) + ">";
  }
  std::vector<std::string> KavuCallbacks() const {
    std::vector<std::string> lines;
    // Each line is cut to start at the callback's name, which drops any log prefix; the order of
    // arrival is kept.
    for (const std::string& l : game.LogLines())
      if (l.find("Kavu--on") != std::string::npos) lines.push_back(l.substr(l.find("Kavu--on")));
    return lines;
  }

  TestGame game;
  SDKUtil* sdk = nullptr;
  DesktopAdHost* host = nullptr;
  std::vector<bool> answers;
};

TEST_F(DesktopAdHostTest, AdsAreReadyAFewSecondsAfterStartUpAndAfterEachShow) {
  EXPECT_FALSE(sdk->VideoIsReady());
  EXPECT_FALSE(host->isInterstitialReady());
  game.Advance(DesktopAdHost::kReadyDelay);
  EXPECT_TRUE(sdk->VideoIsReady());
  EXPECT_TRUE(host->isInterstitialReady());

  RequestVideo("AdRevive");
  EXPECT_FALSE(sdk->VideoIsReady()) << "not while one is showing";
  WatchToTheEnd();
  game.TapUi("DesktopAd/Close");
  Settle();
  EXPECT_FALSE(sdk->VideoIsReady());
  game.Advance(DesktopAdHost::kReadyDelay);
  EXPECT_TRUE(sdk->VideoIsReady());
}

TEST_F(DesktopAdHostTest, AVideoWatchedToTheEndPaysItsRequestWhicheverOrderTheHostReports) {
  game.Advance(DesktopAdHost::kReadyDelay);
  const int videosBefore = GameData::VideoAdCount;
  for (int show = 0; show < 2; ++show) {
    RequestVideo("AdSettleDouble");
    Settle();
    ASSERT_NE(host->Screen(), nullptr);
    EXPECT_EQ(Shown("Title"), "Rewarded video");
    EXPECT_EQ(Shown("Purpose"), "Watch to double your coins");
    EXPECT_EQ(Shown("Countdown"), "Reward in 5");
    WatchToTheEnd();
    EXPECT_EQ(Shown("Countdown"), "Reward earned");
    game.ClearLog();
    game.TapUi("DesktopAd/Close");
    Settle();
    game.Advance(SDKUtil::kCloseAnswerDelay + 0.1f);
    game.Advance(DesktopAdHost::kReadyDelay);
  }
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_EQ(GameData::VideoAdCount, videosBefore + 2);
  // The second show reported its close first.
  EXPECT_EQ(KavuCallbacks(), (std::vector<std::string>{"Kavu--onClose", "Kavu--onUserEarnedReward"}));
}

TEST_F(DesktopAdHostTest, ASkippedVideoEndsItsRequestWithFalse) {
  game.Advance(DesktopAdHost::kReadyDelay);
  RequestVideo("AddScrew");
  // One second is well inside the video, so the button still offers to skip and closing now earns
  // nothing.
  game.Advance(1.0f);
  EXPECT_EQ(host->Screen()->buttonLabel->text, "Skip");
  game.TapUi("DesktopAd/Close");
  Settle();
  EXPECT_EQ(host->Screen(), nullptr);
  // A close can arrive ahead of its reward, so the refusal is looked for only once the delay for a
  // late reward has passed.
  game.Advance(SDKUtil::kCloseAnswerDelay + 0.1f);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(DesktopAdHostTest, AVideoAskedForBeforeItIsReadyShowsAfterTheWait) {
  RequestVideo("AdAddHole");
  EXPECT_EQ(host->Screen(), nullptr);
  game.Advance(DesktopAdHost::kReadyDelay + SDKUtil::kCheckInterval);
  ASSERT_NE(host->Screen(), nullptr);
  EXPECT_EQ(Shown("Purpose"), "Watch to open this hole");
}

TEST_F(DesktopAdHostTest, AnInterstitialShowsOverTheNextSceneAndOnlyLogsItsCallbacks) {
  game.Advance(DesktopAdHost::kReadyDelay);
  sdk->ShowInterstitial("AdStart");
  ASSERT_NE(host->Screen(), nullptr);
  EXPECT_EQ(Shown("Title"), "Advertisement");
  EXPECT_EQ(Shown("Purpose"), "A short break before the level");
  game.StartLevel(1);
  ASSERT_NE(host->Screen(), nullptr) << "the ad stays up across the scene load";
  game.Advance(DesktopAdHost::kInterstitialSeconds + 0.1f);
  game.TapUi("DesktopAd/Close");
  Settle();
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(sdk->VideoPending());
  EXPECT_EQ(KavuCallbacks(), (std::vector<std::string>{"Kavu--onShow", "Kavu--onAdImpression", "Kavu--onClose"}));
}

// A placement is a name for the ad network; the person in front of the ad reads what it buys
// them instead, and no label of the ad spells a placement.
TEST_F(DesktopAdHostTest, TheAdSaysInPlainWordsWhatItIsFor) {
  struct Case {
    const char* placement;
    bool rewarded;
    const char* words;
  };
  const Case cases[] = {
      {"AdSettleDouble", true, "Watch to double your coins"},
      {"AdRevive", true, "Watch for 60 more seconds"},
      {"AdAddHole", true, "Watch to open this hole"},
      {"AddScrew", true, "Watch to get a free screw tool"},
      {"AddBomb", true, "Watch to get a free bomb"},
      {"AdDailyRewards", true, "Watch to double today's reward"},
      {"AdStart", false, "A short break before the level"},
      {"AdEnd", false, "A short break after your win"},
      {"AdFail", false, "A short break before you try again"},
      {"AdSomethingNew", true, "Watch to earn a reward"},
      {"AdSomethingElse", false, "A short break"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    game.Advance(DesktopAdHost::kReadyDelay);
    if (c.rewarded)
      RequestVideo(c.placement);
    else
      sdk->ShowInterstitial(c.placement);
    Settle();
    ASSERT_NE(host->Screen(), nullptr);
    EXPECT_EQ(Shown("Purpose"), c.words);
    for (engine::Text* label : host->Screen()->GetNode()->GetComponentsInChildren<engine::Text>())
      EXPECT_EQ(label->text.find(c.placement), std::string::npos) << label->text;
    game.TapUi("DesktopAd/Close");
    Settle();
    game.Advance(SDKUtil::kCloseAnswerDelay + 0.1f);
  }
}

// On a phone the ad network's activity covers the game and its loop stops: the level's clock must
// not run behind a video or an interstitial here either, whether the player watches or skips.
TEST_F(DesktopAdHostTest, TheLevelIsSuspendedWhileAFullScreenAdIsUp) {
  struct Case {
    const char* what;
    bool interstitial;
    float watched;  // seconds before the close or skip
  };
  for (const Case c : {Case{"a video watched to the end", false, DesktopAdHost::kVideoSeconds + 5},
                       Case{"a video skipped", false, 2}, Case{"an interstitial", true, 10}}) {
    SCOPED_TRACE(c.what);
    game.StartLevel(2);
    game.Advance(DesktopAdHost::kReadyDelay);
    const float before = game.Gm().targetTime;
    if (c.interstitial) {
      sdk->ShowInterstitial("AdStart");
    } else {
      RequestVideo("AdAddHole");
    }
    ASSERT_NE(host->Screen(), nullptr);
    game.Advance(c.watched);
    EXPECT_TRUE(game.Get().ApplicationPaused());
    EXPECT_NEAR(game.Gm().targetTime, before, 0.02f) << "no game time behind the ad";
    game.TapUi("DesktopAd/Close");
    Settle();
    EXPECT_FALSE(game.Get().ApplicationPaused());
    game.Advance(1.0f);
    EXPECT_NEAR(game.Gm().targetTime, before - 1.0f, 0.05f) << "the clock runs again once it is gone";
    game.Advance(DesktopAdHost::kReadyDelay + SDKUtil::kCloseAnswerDelay);
  }
}

TEST_F(DesktopAdHostTest, TheBannerIsAStripAlongTheBottom) {
  sdk->ShowBanner();
  Settle();
  ASSERT_NE(host->Banner(), nullptr);
  const engine::Rect strip = host->Banner()->FindChild("Strip")->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::Rect window = host->Banner()->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_NEAR(strip.YMin(), window.YMin(), 1e-3);
  EXPECT_NEAR(strip.width, window.width, 1e-3);
  EXPECT_LT(strip.height, window.height / 5);
  EXPECT_EQ(KavuCallbacks(), (std::vector<std::string>{"Kavu--onBannerLoaded", "Kavu--onAdImpression"}));
  sdk->ShowBanner();
  // The banner is not built as a DesktopAdScreen, so asking for it twice still leaves no
  // full-screen ad.
  EXPECT_EQ(engine::Node::FindObjectsOfType<DesktopAdScreen>().size(), 0u);
  sdk->HideBanner();
  game.Step();
  EXPECT_EQ(host->Banner(), nullptr);
  EXPECT_EQ(engine::Node::Find("DesktopBanner"), nullptr);
}

TEST(DesktopAdHostStartUp, StartUpInstallsTheHostTheProgramChose) {
  TestGame game;
  SDKUtil::SetHostAdapter(&DesktopAdHost::NewAdapter);
  SDKUtil* sdk = SDKUtil::Instance();
  EXPECT_EQ(dynamic_cast<PeloriaHelper*>(sdk->GetAdHelper()), nullptr) << "not before start-up";
  sdk->InitAd();
  auto* adapter = dynamic_cast<PeloriaHelper*>(sdk->GetAdHelper());
  ASSERT_NE(adapter, nullptr);
  EXPECT_NE(dynamic_cast<DesktopAdHost*>(&adapter->Host()), nullptr);
  // The stand-in that grants every video wins over the chosen host.
  SDKUtil::SetGrantVideos(true);
  EXPECT_EQ(dynamic_cast<PeloriaHelper*>(sdk->GetAdHelper()), nullptr);
}

TEST_F(DesktopAdHostTest, CallbacksToAnAdapterThatEndedAreDropped) {
  game.Advance(DesktopAdHost::kReadyDelay);
  RequestVideo("AdRevive");
  WatchToTheEnd();
  // The adapter ends while its video is up; the host with it takes its screen down.
  sdk->UseAdHelper(std::make_unique<AdHelper>());
  game.Step();
  EXPECT_EQ(engine::Node::Find("DesktopAd"), nullptr);
  EXPECT_EQ(game.Get().MainThreadQueue().PendingCount(), 0u);
}

}  // namespace
