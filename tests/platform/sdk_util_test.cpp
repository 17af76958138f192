#include "platform/sdk_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "platform/ad_helper.h"
#include "platform/desktop_ad_helper.h"
#include "tests/support/test_game.h"

namespace {

using Ads = SDKUtil::Ads;
using engine::Node;
using testing_support::TestGame;

// Four frames to a second, exactly: check k of a wait falls on frame 4k after the request.
constexpr float kDt = 0.25f;
constexpr int kFramesPerCheck = 4;
constexpr int kNever = 0;

// An ad network whose stock the test sets, recording every call the facade makes.
class RecordingAdHelper : public AdHelper {
 public:
  // The video (interstitial) becomes ready on this readiness query, counting from 1; kNever: never.
  int videoReadyAtQuery = kNever;
  int interReadyAtQuery = kNever;
  int videoQueries = 0;
  int interQueries = 0;
  std::vector<std::string> calls;
  SDKUtil* manager = nullptr;

  void init(SDKUtil* m) override {
    manager = m;
    calls.push_back("init");
  }
  void loadRewardVideo() override { calls.push_back("loadRewardVideo"); }
  bool isRewardVideoReady(const std::string& unit) override {
    ++videoQueries;
    EXPECT_EQ(unit, "rv");
    return videoReadyAtQuery != kNever && videoQueries >= videoReadyAtQuery;
  }
  void showRewardVideo(const std::string& unit, const std::string& placement) override {
    calls.push_back("showRewardVideo " + unit + " " + placement);
  }
  // The identity of each showing, as a host bridge keeps it; the default passes on to the above.
  void showRewardVideoFor(const std::string& unit, const std::string& placement, VideoRequestId request) override {
    shownFor.push_back(request);
    AdHelper::showRewardVideoFor(unit, placement, request);
  }
  std::vector<VideoRequestId> shownFor;
  void loadInterstitial(const std::string& unit) override { calls.push_back("loadInterstitial " + unit); }
  bool isInterstitialReady(const std::string& unit) override {
    ++interQueries;
    EXPECT_EQ(unit, "inter");
    return interReadyAtQuery != kNever && interQueries >= interReadyAtQuery;
  }
  void showInterstitial(const std::string& unit, const std::string& placement) override {
    calls.push_back("showInterstitial " + unit + " " + placement);
  }
  void showBanner() override { calls.push_back("showBanner"); }
  void hideBanner() override { calls.push_back("hideBanner"); }
  void OnAppPause(bool pause) override { calls.push_back(pause ? "OnAppPause true" : "OnAppPause false"); }

  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls)
      if (c == call) ++n;
    return n;
  }
};

// Every answer a request's callback was given, and how often its payment ran.
struct Answers {
  std::vector<bool> got;
  int paid = 0;
  SDKUtil::VideoCallback Callback() {
    return [this](bool rewarded) { got.push_back(rewarded); };
  }
  SDKUtil::VideoPayment Payment() {
    return [this] { ++paid; };
  }
};

class SdkUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk = SDKUtil::Instance();
    auto owned = std::make_unique<RecordingAdHelper>();
    ad = owned.get();
    sdk->UseAdHelper(std::move(owned));
    ad->calls.clear();
  }

  void Frames(int n) { game.Step(n, kDt); }
  void Checks(int n) { Frames(n * kFramesPerCheck); }
  bool OverlayUp() const { return sdk->LoadingOverlay() != nullptr; }

  TestGame game;
  SDKUtil* sdk = nullptr;
  RecordingAdHelper* ad = nullptr;
};

TEST_F(SdkUtilTest, APlainAdapterHasNothingReadyAndIgnoresEveryCall) {
  AdHelper plain;
  EXPECT_FALSE(plain.isRewardVideoReady("rv"));
  EXPECT_FALSE(plain.isInterstitialReady("inter"));
  sdk->UseAdHelper(std::make_unique<AdHelper>());
  EXPECT_FALSE(sdk->VideoIsReady());

  Answers answers;
  sdk->ShowVideo("AdRevive", answers.Callback());
  Checks(5);
  EXPECT_TRUE(answers.got.empty()) << "five checks are not yet the end of the wait";
  Checks(1);
  EXPECT_EQ(answers.got, std::vector<bool>{false});
}

TEST_F(SdkUtilTest, AVideoReadyAtOnceIsShownWithItsPlacementAndNoOverlay) {
  ad->videoReadyAtQuery = 1;
  Answers answers;
  sdk->ShowVideo("AddBomb", answers.Callback());
  EXPECT_EQ(ad->calls, std::vector<std::string>{"showRewardVideo rv AddBomb"}) << "nothing is loaded first";
  EXPECT_FALSE(OverlayUp());
  EXPECT_EQ(sdk->WaitingFor(), Ads::None);
  EXPECT_TRUE(sdk->VideoPending());
  Checks(8);
  EXPECT_TRUE(answers.got.empty()) << "the outcome is the host's to report";
}

// Whatever order and mix of results the host reports, the requester hears once: the first final
// outcome wins, and every report after it is logged and changes nothing.
TEST_F(SdkUtilTest, TheFirstFinalOutcomeWinsAndLaterReportsAreIgnored) {
  // Late: the report comes after the close's answer was due.
  enum class Report { Reward, Close, Failure, LateReward };
  struct Case {
    const char* name;
    std::vector<Report> reports;  // one frame apart
    std::vector<bool> answers;
    int ignored;  // reports logged as ignored
  };
  const Case cases[] = {
      {"reward, close", {Report::Reward, Report::Close}, {true}, 1},
      {"close, reward", {Report::Close, Report::Reward}, {true}, 0},
      {"close alone", {Report::Close}, {false}, 0},
      {"close, late reward", {Report::Close, Report::LateReward}, {false}, 1},
      {"close, close, late reward", {Report::Close, Report::Close, Report::LateReward}, {false}, 1},
      {"reward, close, late reward", {Report::Reward, Report::Close, Report::LateReward}, {true}, 2},
      {"reward, reward", {Report::Reward, Report::Reward}, {true}, 1},
      {"reward, failure", {Report::Reward, Report::Failure}, {true}, 1},
      {"failure", {Report::Failure}, {false}, 0},
      {"failure, reward", {Report::Failure, Report::Reward}, {false}, 1},
      {"failure, close, late reward", {Report::Failure, Report::Close, Report::LateReward}, {false}, 2},
      {"close, failure, reward", {Report::Close, Report::Failure, Report::Reward}, {false}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ad->videoReadyAtQuery = 1;
    ad->shownFor.clear();
    GameData::VideoAdCount = 0;
    game.ClearLog();
    Answers answers;
    sdk->ShowVideo("AdSettleDouble", answers.Callback(), answers.Payment());
    ASSERT_EQ(ad->shownFor.size(), 1u);
    const VideoRequestId shown = ad->shownFor[0];
    for (Report r : c.reports) {
      if (r == Report::LateReward) game.Advance(SDKUtil::kCloseAnswerDelay + 0.5f);
      if (r == Report::Reward || r == Report::LateReward)
        sdk->onRewardVideoClose(SDKUtil::kRewardEarned, "AdSettleDouble", shown);
      if (r == Report::Close) sdk->onRewardVideoClose(SDKUtil::kClosedWithoutReward, "AdSettleDouble", shown);
      if (r == Report::Failure) sdk->onRewardVideoShowFail("AdSettleDouble", 3, "no fill", shown);
      Frames(1);
    }
    game.Advance(SDKUtil::kCloseAnswerDelay + 0.5f);
    const int paid = c.answers == std::vector<bool>{true} ? 1 : 0;
    EXPECT_EQ(answers.got, c.answers);
    EXPECT_EQ(answers.paid, paid);
    EXPECT_EQ(GameData::VideoAdCount, paid);
    EXPECT_FALSE(sdk->VideoPending());
    EXPECT_EQ(game.CountLogged("ignored: its request has ended"), c.ignored);
  }
}

TEST_F(SdkUtilTest, ACloseWithoutARewardWaitsBrieflyForALateOne) {
  ad->videoReadyAtQuery = 1;
  Answers answers;
  sdk->ShowVideo("AdRevive", answers.Callback());
  sdk->onRewardVideoClose(SDKUtil::kClosedWithoutReward, "AdRevive");
  Frames(3);
  EXPECT_TRUE(answers.got.empty()) << "0.75 s after the close a reward may still be on its way";
  Frames(2);
  EXPECT_EQ(answers.got, std::vector<bool>{false});
}

// A host reports every video on one listener, so a report that comes late may be tagged with the
// next video's request: its placement tells it apart, and it pays neither request.
TEST_F(SdkUtilTest, AReportAboutAnotherVideoPaysNoRequest) {
  struct Case {
    const char* name;
    bool withIdentity;  // false: an adapter that reports "the video shown last"
    bool nextShown;     // the next request's video is showing when the late reward comes
  };
  const Case cases[] = {
      {"named, next request waiting", true, false},
      {"named, next video showing", true, true},
      {"unnamed, next request waiting", false, false},
      {"unnamed, next video showing", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ad->videoReadyAtQuery = 1;
    ad->videoQueries = 0;
    ad->shownFor.clear();
    GameData::VideoAdCount = 0;
    Answers first, second;
    sdk->ShowVideo("AdRevive", first.Callback(), first.Payment());
    sdk->onRewardVideoClose(SDKUtil::kClosedWithoutReward, "AdRevive", c.withIdentity ? ad->shownFor.at(0) : 0);
    game.Advance(SDKUtil::kCloseAnswerDelay + 0.5f);
    ASSERT_EQ(first.got, std::vector<bool>{false});

    ad->videoReadyAtQuery = c.nextShown ? 1 : kNever;
    ad->videoQueries = 0;
    sdk->ShowVideo("AddBomb", second.Callback(), second.Payment());
    ASSERT_TRUE(sdk->VideoPending());
    // The late reward of the first video, as a shared listener tags it: with the request current now.
    const VideoRequestId current = c.nextShown ? ad->shownFor.at(1) : ad->shownFor.at(0) + 1;
    sdk->onRewardVideoClose(SDKUtil::kRewardEarned, "AdRevive", c.withIdentity ? current : 0);

    EXPECT_EQ(first.got, std::vector<bool>{false}) << "told once";
    EXPECT_EQ(first.paid, 0);
    EXPECT_EQ(second.paid, 0);
    EXPECT_TRUE(second.got.empty());
    EXPECT_TRUE(sdk->VideoPending()) << "the second request still waits for its own video";
    EXPECT_EQ(OverlayUp(), !c.nextShown) << "and a waiting one keeps its overlay";
    EXPECT_EQ(GameData::VideoAdCount, 0);

    // Its own video, once shown, pays it.
    ad->videoReadyAtQuery = 1;
    if (!c.nextShown) Checks(1);
    ASSERT_EQ(ad->shownFor.size(), 2u);
    sdk->onRewardVideoClose(SDKUtil::kRewardEarned, "AddBomb", c.withIdentity ? ad->shownFor[1] : 0);
    EXPECT_EQ(second.paid, 1);
    EXPECT_EQ(second.got, std::vector<bool>{true});
    EXPECT_EQ(first.paid, 0);
    Frames(1);
  }
}

// The wait checks once a second; the video is shown at the check that finds it ready, even the
// sixth, and a video still missing at the sixth ends the request with false.
TEST_F(SdkUtilTest, AVideoNotReadyIsWaitedForUpToSixChecks) {
  struct Case {
    int readyAtCheck;  // kNever: not within the wait
  };
  for (const Case c : {Case{1}, Case{3}, Case{6}, Case{kNever}}) {
    SCOPED_TRACE("ready at check " + std::to_string(c.readyAtCheck));
    ad->calls.clear();
    ad->videoQueries = 0;
    // The request asks once itself; check k is the query after it.
    ad->videoReadyAtQuery = c.readyAtCheck == kNever ? kNever : c.readyAtCheck + 1;
    Answers answers;
    sdk->ShowVideo("AdDailyRewards", answers.Callback());
    EXPECT_EQ(ad->calls, std::vector<std::string>{"loadRewardVideo"});
    EXPECT_EQ(sdk->WaitingFor(), Ads::Video);

    const int lastCheck = c.readyAtCheck == kNever ? SDKUtil::kTryLoadingLimit : c.readyAtCheck;
    Frames(lastCheck * kFramesPerCheck - 1);
    EXPECT_TRUE(OverlayUp()) << "the overlay is up while the facade waits";
    EXPECT_EQ(sdk->TryLoadingCount(), lastCheck - 1);
    EXPECT_EQ(ad->videoQueries, lastCheck) << "one query a check";
    EXPECT_TRUE(answers.got.empty());

    Frames(1);
    EXPECT_FALSE(OverlayUp());
    EXPECT_EQ(sdk->WaitingFor(), Ads::None);
    if (c.readyAtCheck == kNever) {
      EXPECT_EQ(answers.got, std::vector<bool>{false});
      EXPECT_EQ(ad->Count("showRewardVideo rv AdDailyRewards"), 0);
    } else {
      EXPECT_TRUE(answers.got.empty()) << "shown, not yet watched";
      EXPECT_EQ(ad->calls.back(), "showRewardVideo rv AdDailyRewards");
      sdk->onRewardVideoClose(SDKUtil::kRewardEarned, "AdDailyRewards");
      EXPECT_EQ(answers.got, std::vector<bool>{true});
    }
    Checks(7);
    EXPECT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(ad->videoQueries, lastCheck + 1) << "the wait is over";
  }
}

// Screens pause the game while they ask; the wait counts real time all the same.
TEST_F(SdkUtilTest, TheWaitRunsOnTheUnscaledClock) {
  engine::Time::SetTimeScale(0);
  Answers answers;
  sdk->ShowVideo("AdRevive", answers.Callback());
  Frames(SDKUtil::kTryLoadingLimit * kFramesPerCheck);
  EXPECT_EQ(answers.got, std::vector<bool>{false});
  EXPECT_FALSE(OverlayUp());
}

TEST_F(SdkUtilTest, ASecondRequestWhileOneWaitsIsDeclinedAtOnceAndTheFirstKeepsItsPlacement) {
  ad->videoReadyAtQuery = 4;  // the first request's own query, then checks 1 to 3
  Answers first, second;
  sdk->ShowVideo("AddScrew", first.Callback());
  Checks(1);
  sdk->ShowVideo("AdAddHole", second.Callback());
  EXPECT_EQ(second.got, std::vector<bool>{false}) << "its screen must not wait for an answer that never comes";
  EXPECT_TRUE(first.got.empty());
  EXPECT_EQ(ad->Count("loadRewardVideo"), 1) << "no second request was started";

  Checks(2);
  EXPECT_EQ(ad->calls.back(), "showRewardVideo rv AddScrew");
  sdk->onRewardVideoClose(SDKUtil::kRewardEarned, "AddScrew");
  EXPECT_EQ(first.got, std::vector<bool>{true});
  EXPECT_EQ(second.got.size(), 1u);
}

TEST_F(SdkUtilTest, ARequesterMayAskAgainFromItsCallback) {
  Answers again;
  int asked = 0;
  sdk->ShowVideo("AdRevive", [&](bool rewarded) {
    ++asked;
    EXPECT_FALSE(rewarded);
    sdk->ShowVideo("AdRevive", again.Callback());
  });
  Checks(SDKUtil::kTryLoadingLimit);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(again.got.empty()) << "the new request is accepted and waits";
  EXPECT_EQ(sdk->WaitingFor(), Ads::Video);
  EXPECT_TRUE(OverlayUp());
}

TEST_F(SdkUtilTest, AShowFailureEndsTheRequestAndAnyWaitForIt) {
  ad->videoReadyAtQuery = 1;
  Answers shown;
  sdk->ShowVideo("AdSettleDouble", shown.Callback());
  sdk->onRewardVideoShowFail("AdSettleDouble", 1, "expired");
  EXPECT_EQ(shown.got, std::vector<bool>{false}) << "at once";

  // A second failure report of that ended showing belongs to no request now: the next request's
  // wait goes on and its video is shown when it is ready.
  ad->videoReadyAtQuery = kNever;
  Answers waiting;
  sdk->ShowVideo("AdSettleDouble", waiting.Callback());
  ASSERT_TRUE(OverlayUp());
  sdk->onRewardVideoShowFail("AdSettleDouble", 1, "expired");
  EXPECT_TRUE(waiting.got.empty());
  EXPECT_TRUE(OverlayUp());
  ad->videoReadyAtQuery = 1;
  Checks(1);
  EXPECT_EQ(ad->Count("showRewardVideo rv AdSettleDouble"), 2);
  EXPECT_TRUE(waiting.got.empty()) << "shown, for the host to answer";
}

TEST_F(SdkUtilTest, InterstitialsReachTheAdapterAndANotReadyOneIsWaitedFor) {
  struct Case {
    const char* name;
    int readyAtQuery;
    std::vector<std::string> calls;  // right after the request
    int overlayChecks;               // checks until the overlay goes; 0: never up
  };
  const Case cases[] = {
      {"ready", 1, {"showInterstitial inter AdEnd"}, 0},
      {"ready at the second check", 3, {"loadInterstitial inter"}, 2},
      {"never ready", kNever, {"loadInterstitial inter"}, SDKUtil::kTryLoadingLimit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ad->calls.clear();
    ad->interQueries = 0;
    ad->interReadyAtQuery = c.readyAtQuery;
    sdk->ShowInterstitial("AdEnd");
    EXPECT_EQ(ad->calls, c.calls);
    EXPECT_EQ(OverlayUp(), c.overlayChecks > 0);
    if (c.overlayChecks > 0) {
      EXPECT_EQ(sdk->WaitingFor(), Ads::Interstitial);
      Frames(c.overlayChecks * kFramesPerCheck - 1);
      EXPECT_TRUE(OverlayUp());
      Frames(1);
      EXPECT_FALSE(OverlayUp());
    }
    EXPECT_EQ(sdk->WaitingFor(), Ads::None);
    EXPECT_EQ(ad->Count("showInterstitial inter AdEnd"), c.readyAtQuery == 1 ? 1 : 0)
        << "one found ready during the wait is left for the next request";
  }
}

// An interstitial requested meanwhile must not cost the player the video they asked for.
TEST_F(SdkUtilTest, AnInterstitialLeavesAPendingVideoAlone) {
  struct Case {
    const char* name;
    int videoReadyAtQuery;  // 1: shown at once; 3: shown at the second check of the wait
  };
  for (const Case c : {Case{"video showing", 1}, Case{"video waited for", 3}}) {
    SCOPED_TRACE(c.name);
    ad->calls.clear();
    ad->videoQueries = 0;
    ad->videoReadyAtQuery = c.videoReadyAtQuery;
    Answers answers;
    sdk->ShowVideo("AdRevive", answers.Callback());
    sdk->ShowInterstitial("AdFail");
    Checks(SDKUtil::kTryLoadingLimit);
    EXPECT_EQ(ad->Count("showRewardVideo rv AdRevive"), 1) << "the video is shown all the same";
    EXPECT_TRUE(sdk->VideoPending()) << "still the host's to answer";
    sdk->onRewardVideoClose(SDKUtil::kRewardEarned, "AdRevive");
    EXPECT_EQ(answers.got, std::vector<bool>{true});
    EXPECT_FALSE(OverlayUp());
  }
}

TEST_F(SdkUtilTest, BannerRequestsReachTheAdapter) {
  sdk->ShowBanner();
  EXPECT_EQ(sdk->BannerState(), 2);
  sdk->HideBanner();
  EXPECT_EQ(sdk->BannerState(), 0);
  EXPECT_EQ(ad->calls, (std::vector<std::string>{"showBanner", "hideBanner"}));
}

TEST_F(SdkUtilTest, StartingTheAdServiceShowsTheBannerTwoSecondsLater) {
  sdk->InitAd();
  EXPECT_NE(sdk->GetAdHelper(), ad) << "the host's adapter replaces the one installed before";
  EXPECT_FALSE(sdk->VideoIsReady()) << "no host here: nothing is ready";
  Frames(7);
  EXPECT_EQ(sdk->BannerState(), 0);
  Frames(1);
  EXPECT_EQ(sdk->BannerState(), 2);
}

TEST_F(SdkUtilTest, PauseChangesAreForwardedToTheAdapter) {
  sdk->OnApplicationPause(true);
  sdk->OnApplicationPause(false);
  EXPECT_EQ(ad->calls, (std::vector<std::string>{"OnAppPause true", "OnAppPause false"}));
}

TEST_F(SdkUtilTest, NativeDebugGrantsVideosAtOnceAndAsksForNoAds) {
  sdk->SetNativeDebug(true);
  GameData::VideoAdCount = 0;
  Answers answers;
  sdk->ShowVideo("AdRevive", answers.Callback());
  EXPECT_EQ(answers.got, std::vector<bool>{true});
  EXPECT_TRUE(sdk->VideoIsReady());
  sdk->ShowInterstitial("AdEnd");
  sdk->ShowBanner();
  EXPECT_TRUE(ad->calls.empty());
  EXPECT_EQ(ad->videoQueries, 0);
  EXPECT_FALSE(OverlayUp());
  EXPECT_EQ(GameData::VideoAdCount, 0) << "not a watched video";
}

TEST_F(SdkUtilTest, TheAdvertisingIdentifierIsAnsweredAbsent) {
  int calls = 0;
  sdk->InitIDFA([&](const std::optional<std::string>& idfa) {
    ++calls;
    EXPECT_FALSE(idfa.has_value());
  });
  EXPECT_EQ(calls, 1);
}

TEST_F(SdkUtilTest, TheOverlayCoversTheScreenAndSwallowsTaps) {
  sdk->ShowVideo("AdRevive", nullptr);
  Node* overlay = sdk->LoadingOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->Parent(), nullptr) << "at the scene root";
  EXPECT_FALSE(overlay->IsKeptAcrossLoads()) << "it belongs to the scene";
  Frames(1);
  const std::vector<engine::Graphic*> hits =
      engine::EventSystem::Current()->RaycastAll({engine::Screen::Width() * 0.1f, engine::Screen::Height() * 0.9f});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front()->GetNode()->Parent(), overlay);
  EXPECT_EQ(overlay->FindChild("Label")->GetComponent<engine::Text>()->text, "Loading…");
}

// The scene that showed the overlay is replaced: the wait goes with it, and its request ends.
TEST_F(SdkUtilTest, ASceneChangeEndsTheWaitItsOverlayBelongedTo) {
  game.StartLevel(1);
  Answers answers;
  sdk->ShowVideo("AdAddHole", answers.Callback());
  ASSERT_TRUE(OverlayUp());
  game.StartLevel(1);
  EXPECT_FALSE(OverlayUp());
  Frames(1);
  EXPECT_EQ(answers.got, std::vector<bool>{false});
  EXPECT_EQ(sdk->WaitingFor(), Ads::None);
  Checks(7);
  EXPECT_EQ(answers.got.size(), 1u);
}

TEST_F(SdkUtilTest, WithoutItsOverlayTemplateTheWaitStillEnds) {
  engine::Resources::UnregisterTemplate(SDKUtil::kLoadingPath);
  Answers answers;
  sdk->ShowVideo("AdRevive", answers.Callback());
  EXPECT_FALSE(OverlayUp());
  EXPECT_TRUE(game.Logged("Loading overlay template missing"));
  Checks(SDKUtil::kTryLoadingLimit);
  EXPECT_EQ(answers.got, std::vector<bool>{false});
}

// The desktop stand-in answers through the same entry points as a phone's host, a frame later.
TEST_F(SdkUtilTest, TheDesktopStandInGrantsEachVideoOnceAFrameLater) {
  SDKUtil::SetGrantVideos(true);
  EXPECT_NE(dynamic_cast<DesktopAdHelper*>(sdk->GetAdHelper()), nullptr);
  EXPECT_TRUE(sdk->VideoIsReady());
  GameData::VideoAdCount = 0;
  Answers answers;
  sdk->ShowVideo("AddBomb", answers.Callback());
  EXPECT_TRUE(answers.got.empty()) << "never inside the call that asked";
  Frames(1);
  EXPECT_EQ(answers.got, std::vector<bool>{true});
  EXPECT_EQ(GameData::VideoAdCount, 1);
  EXPECT_FALSE(OverlayUp());
  Checks(2);
  EXPECT_EQ(answers.got.size(), 1u);

  SDKUtil::SetGrantVideos(false);
  EXPECT_EQ(dynamic_cast<DesktopAdHelper*>(sdk->GetAdHelper()), nullptr);
  EXPECT_FALSE(sdk->VideoIsReady());
}

// Once started, the desktop build's host never keeps a win or a replay waiting for an
// interstitial it cannot show, and offers a video only when the stand-in grants them.
TEST_F(SdkUtilTest, TheDesktopHostShowsInterstitialsAtOnceAndVideosOnlyWhenGranted) {
  for (const bool granted : {false, true}) {
    SCOPED_TRACE(granted ? "videos granted" : "no videos");
    SDKUtil::SetGrantVideos(granted);
    sdk->InitAd();
    ASSERT_NE(dynamic_cast<DesktopAdHelper*>(sdk->GetAdHelper()), nullptr);
    sdk->ShowInterstitial("AdEnd");
    EXPECT_FALSE(OverlayUp());
    EXPECT_EQ(sdk->WaitingFor(), Ads::None);
    EXPECT_TRUE(game.Logged("Interstitial at AdEnd: no ad network on this platform"));
    EXPECT_EQ(sdk->VideoIsReady(), granted);
    SDKUtil::SetGrantVideos(!granted);
    EXPECT_NE(dynamic_cast<DesktopAdHelper*>(sdk->GetAdHelper()), nullptr) << "the host stays once started";
    EXPECT_EQ(sdk->VideoIsReady(), !granted);
  }
}

}  // namespace
