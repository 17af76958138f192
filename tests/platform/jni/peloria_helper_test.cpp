#include "platform/peloria_helper.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/jni/java_class.h"
#include "engine/jni/java_exception.h"
#include "engine/jni/java_proxy.h"
#include "host_fixture.h"
#include "platform/ad_listener.h"
#include "platform/java/ad_listener_target.h"
#include "platform/java/java_ad_host.h"

namespace {

using engine::jni::JavaException;
using jni_testing::HostFixture;

class PeloriaHelperTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    if (IsSkipped()) return;
    InstallJavaAdapter();
    game->ClearLog();
  }

  void SetRewardedReady(bool ready) { SetNetworkFlag("rewardedReady", ready); }
  void SetInterstitialReady(bool ready) { SetNetworkFlag("interstitialReady", ready); }
  void SetNetworkFlag(const char* name, bool value) {
    // Public fields of the scripted network are set through its class's reflection.
    engine::jni::JavaObject field = network.CallObject("getClass", "java.lang.Class")
                                        .CallObject("getField", "java.lang.reflect.Field", std::string(name));
    field.Call<void>("setBoolean", engine::jni::As(network, "java.lang.Object"), value);
  }

  // Asks for a rewarded video at `placement` and waits until the network has the request; the
  // answers land in `answers`.
  void RequestVideo(const std::string& placement) {
    sdk->ShowVideo(placement, [this](bool rewarded) { answers.push_back(rewarded); });
    AwaitAnswers();
  }

  std::vector<std::string> KavuLines() const {
    std::vector<std::string> lines;
    for (const std::string& l : game->LogLines())
      if (l.find("Kavu--") != std::string::npos) lines.push_back(l.substr(l.find("Kavu--")));
    return lines;
  }

  std::vector<bool> answers;
};

TEST_F(PeloriaHelperTest, ARewardFromAJavaThreadChangesTheGameOnlyOnTheMainThread) {
  SetRewardedReady(true);
  const int videosBefore = GameData::VideoAdCount;
  RequestVideo("AdRevive");
  ASSERT_EQ(Requests(), "showRewarded AdRevive");

  network.Call<void>("finishRewarded", std::string("AdRevive"), false);
  AwaitAnswers();
  // The host's thread has returned; only the queue holds the calls.
  EXPECT_EQ(game->Get().MainThreadQueue().PendingCount(), 2u);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(GameData::VideoAdCount, videosBefore);
  EXPECT_EQ(game->CountLogged("Kavu--onUserEarnedReward"), 0);

  game->Step();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(GameData::VideoAdCount, videosBefore + 1);
  EXPECT_EQ(KavuLines(), (std::vector<std::string>{"Kavu--isRewardVideoReady", "Kavu--showRewardVideo",
                                                   "Kavu--onUserEarnedReward", "Kavu--onClose"}));
  game->Advance(2.0f);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(PeloriaHelperTest, ACloseBeforeTheRewardStillEndsTheRequestWithTrue) {
  SetRewardedReady(true);
  RequestVideo("AdSettleDouble");
  network.Call<void>("finishRewarded", std::string("AdSettleDouble"), true);
  AwaitAnswers();
  game->Step();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(KavuLines().back(), "Kavu--onUserEarnedReward");
  game->Advance(2.0f);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(sdk->VideoPending());
}

// A host may keep the first listener it is given and report every later video on it: the game
// passes the same listener object with every video, so each of them is paid.
TEST_F(PeloriaHelperTest, AHostThatKeepsTheFirstListenerPaysEveryVideo) {
  engine::jni::JavaObject keeper = engine::jni::JavaClass::Find("boltfall.test.FirstListenerAdNetwork").New();
  activity.Call<void>("setAdNetwork", engine::jni::As(keeper, "boltfall.host.AdNetwork"));
  const int videosBefore = GameData::VideoAdCount;
  for (const char* placement : {"AdRevive", "AdRevive", "AddBomb"}) {
    SCOPED_TRACE(placement);
    answers.clear();
    RequestVideo(placement);
    keeper.Call<void>("finishRewarded", std::string(placement));
    game->Step();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(sdk->VideoPending());
  }
  EXPECT_EQ(GameData::VideoAdCount, videosBefore + 3);
  EXPECT_EQ(keeper.Call<int32_t>("listenersSeen"), 1);
}

// A reward that comes after its request was answered, once the next video is showing, reaches the
// same listener as the next video's reports: it pays neither request.
TEST_F(PeloriaHelperTest, ALateRewardPaysNeitherItsOwnRequestNorTheNextOne) {
  SetRewardedReady(true);
  std::vector<bool> first, second;
  sdk->ShowVideo("AdRevive", [&](bool rewarded) { first.push_back(rewarded); });
  AwaitAnswers();
  network.Call<void>("closeShowing", int32_t{0}, std::string("AdRevive"));
  AwaitAnswers();
  game->Advance(SDKUtil::kCloseAnswerDelay + 0.5f);
  ASSERT_EQ(first, std::vector<bool>{false});

  sdk->ShowVideo("AddBomb", [&](bool rewarded) { second.push_back(rewarded); });
  ASSERT_EQ(Requests(), "showRewarded AdRevive\nshowRewarded AddBomb");
  network.Call<void>("rewardShowing", int32_t{0}, std::string("AdRevive"));
  AwaitAnswers();
  game->Step();
  EXPECT_EQ(first, std::vector<bool>{false}) << "told once";
  EXPECT_TRUE(second.empty());
  EXPECT_TRUE(sdk->VideoPending()) << "the second request still waits for its own video";
  EXPECT_TRUE(game->Logged("ignored: the video shown is for AddBomb"));

  network.Call<void>("rewardShowing", int32_t{1}, std::string("AddBomb"));
  AwaitAnswers();
  game->Step();
  EXPECT_EQ(second, std::vector<bool>{true});
}

TEST_F(PeloriaHelperTest, AShowFailureEndsTheRequestWithFalse) {
  SetRewardedReady(true);
  RequestVideo("AddBomb");
  network.Call<void>("failRewarded", std::string("AddBomb"), int32_t{7}, std::string("expired"));
  AwaitAnswers();
  game->Step();
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(game->Logged("Kavu--onShowFailed"));
}

TEST_F(PeloriaHelperTest, TheHostSeesThePlacementNeverTheUnitName) {
  SetRewardedReady(true);
  SetInterstitialReady(true);
  std::string expected;
  for (const char* placement : {"AdAddHole", "AddBomb", "AddScrew", "AdDailyRewards", "AdRevive", "AdSettleDouble"}) {
    RequestVideo(placement);
    network.Call<void>("finishRewarded", std::string(placement), false);
    AwaitAnswers();
    game->Step();
    expected += std::string(expected.empty() ? "" : "\n") + "showRewarded " + placement;
  }
  for (const char* placement : {"AdStart", "AdFail", "AdEnd"}) {
    sdk->ShowInterstitial(placement);
    expected += std::string("\nshowInterstitial ") + placement;
  }
  EXPECT_EQ(Requests(), expected);
  EXPECT_EQ(answers, std::vector<bool>(6, true));
}

TEST_F(PeloriaHelperTest, BannerAndInterstitialCallbacksOnlyWriteTheirLines) {
  SetInterstitialReady(true);
  sdk->ShowBanner();
  sdk->ShowInterstitial("AdEnd");
  AwaitAnswers();
  const int videosBefore = GameData::VideoAdCount;
  game->ClearLog();
  network.Call<void>("reportInterstitialAndBanner", std::string("AdEnd"));
  AwaitAnswers();
  game->Step();
  EXPECT_EQ(KavuLines(),
            (std::vector<std::string>{"Kavu--onShow", "Kavu--onAdImpression", "Kavu--onClick", "Kavu--onClose",
                                      "Kavu--onBannerLoaded", "Kavu--onBannerOpened", "Kavu--onAdImpression",
                                      "Kavu--onClick", "Kavu--onBannerFailedToLoad"}));
  EXPECT_EQ(game->LogLines().size(), KavuLines().size()) << "nothing but the callbacks' own lines";
  EXPECT_EQ(GameData::VideoAdCount, videosBefore);
  EXPECT_FALSE(sdk->VideoPending());
  EXPECT_EQ(sdk->WaitingFor(), SDKUtil::Ads::None);
  EXPECT_EQ(Requests(), "showBanner\nshowInterstitial AdEnd");
}

// The game calls the activity on its own thread; ad SDKs expect their calls on Android's UI
// thread, so the activity posts every show and hide request there.
TEST_F(PeloriaHelperTest, AdRequestsReachTheNetworkOnTheUiThread) {
  SetRewardedReady(true);
  SetInterstitialReady(true);
  RequestVideo("AdRevive");
  sdk->ShowInterstitial("AdEnd");
  sdk->ShowBanner();
  sdk->HideBanner();
  EXPECT_EQ(Requests(), "showRewarded AdRevive\nshowInterstitial AdEnd\nshowBanner\nhideBanner");
  EXPECT_EQ(network.Call<std::string>("requestThreads"), "ui\nui\nui\nui");
}

TEST_F(PeloriaHelperTest, EveryHostCallWritesItsLineFirst) {
  sdk->ShowBanner();
  sdk->HideBanner();
  EXPECT_FALSE(sdk->VideoIsReady());
  sdk->ShowInterstitial("AdStart");
  EXPECT_EQ(KavuLines(), (std::vector<std::string>{"Kavu--showBanner", "Kavu--hideBanner", "Kavu--isRewardVideoReady",
                                                   "Kavu--isInterstitialReady"}));
  EXPECT_EQ(Requests(), "showBanner\nhideBanner");
}

TEST_F(PeloriaHelperTest, AMissingHostMethodIsAnErrorOfThatCall) {
  Publish(engine::jni::JavaClass::Find("boltfall.test.IncompleteActivity").New());
  InstallJavaAdapter();
  EXPECT_TRUE(sdk->VideoIsReady());
  try {
    sdk->ShowBanner();
    FAIL() << "a host without ShowBanner must fail the banner request";
  } catch (const JavaException& e) {
    EXPECT_NE(std::string(e.what()).find("ShowBanner(Lcom/quorvane/vendrix/AdListener;)V"), std::string::npos)
        << e.what();
  }
  EXPECT_THROW(sdk->ShowInterstitial("AdEnd"), JavaException);
  // The adapter goes on working for the calls the host has.
  EXPECT_TRUE(sdk->VideoIsReady());
}

TEST_F(PeloriaHelperTest, AnActivityNotYetPublishedIsLookedForAgainOnTheNextCall) {
  Publish({});
  InstallJavaAdapter();
  EXPECT_THROW(sdk->VideoIsReady(), JavaException);
  Publish(activity);
  SetRewardedReady(true);
  EXPECT_TRUE(sdk->VideoIsReady());
  // Once found, the activity is kept.
  Publish({});
  EXPECT_TRUE(sdk->VideoIsReady());
}

// 8 host threads, 10,000 calls each, all on one listener at once.
TEST_F(PeloriaHelperTest, CallsFromManyHostThreadsAreAllDeliveredInEachThreadsOrder) {
  constexpr int kThreads = 8;
  constexpr int kCalls = 10000;
  auto listener = std::make_shared<PeloriaHelper::AdListener>(game->Get().MainThreadQueue());
  std::map<std::string, int> nextCall;
  int outOfOrder = 0;
  int delivered = 0;
  listener->OnShowFailed.Subscribe([&](const std::string& thread, int32_t call, const std::string&) {
    if (nextCall[thread] != call) ++outOfOrder;
    nextCall[thread] = call + 1;
    ++delivered;
  });
  engine::jni::JavaProxy proxy(PeloriaHelper::AdListener::kInterfaceName, std::make_shared<AdListenerTarget>(listener));
  engine::jni::JavaClass::Find("boltfall.test.ListenerFlood")
      .CallStatic<void>("run", proxy.AsInterface(), int32_t{kThreads}, int32_t{kCalls});

  const size_t queued = game->Get().MainThreadQueue().PendingCount();
  EXPECT_EQ(delivered, 0) << "nothing runs on the host's threads";
  game->Step();
  EXPECT_EQ(queued, static_cast<size_t>(kThreads * kCalls));
  EXPECT_EQ(delivered, kThreads * kCalls);
  EXPECT_EQ(outOfOrder, 0);
  ASSERT_EQ(nextCall.size(), static_cast<size_t>(kThreads));
  for (const auto& [thread, next] : nextCall) EXPECT_EQ(next, kCalls) << "thread " << thread;
  EXPECT_EQ(game->CountLogged("Kavu--onShowFailed"), kThreads * kCalls);
  RecordProperty("queued", static_cast<int>(queued));
  RecordProperty("delivered", delivered);
}

TEST_F(PeloriaHelperTest, CallsAfterTheAdapterEndedAreDropped) {
  SetRewardedReady(true);
  RequestVideo("AdRevive");
  AwaitAnswers();
  // A new adapter replaces the one the host still holds a listener of.
  InstallJavaAdapter();
  network.Call<void>("finishRewarded", std::string("AdRevive"), false);
  AwaitAnswers();
  EXPECT_EQ(game->Get().MainThreadQueue().PendingCount(), 0u);
}

TEST_F(PeloriaHelperTest, AHostCallWithTheWrongArgumentsIsRefused) {
  auto listener = std::make_shared<PeloriaHelper::AdListener>(game->Get().MainThreadQueue());
  engine::jni::JavaProxy runnable("java.lang.Runnable", std::make_shared<AdListenerTarget>(listener));
  EXPECT_THROW(runnable.Object().Call<void>("run"), JavaException);
  EXPECT_EQ(game->Get().MainThreadQueue().PendingCount(), 0u);
}

}  // namespace
