#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/store/prefs.h"
#include "game/bar.h"
#include "game/board_hole.h"
#include "game/game_manager.h"
#include "platform/ad_helper.h"
#include "platform/sdk_util.h"
#include "screens/daily_rewards_panel.h"
#include "screens/timeout_panel.h"
#include "screens/tool_shop_panel.h"
#include "screens/win_panel.h"
#include "tests/support/fixture_levels.h"
#include "tests/support/test_game.h"

namespace {

using engine::Node;
using testing_support::TestGame;

// Videos always ready; the test reports each result by hand, tagged with the showing's request.
class HandReportedAds : public AdHelper {
 public:
  bool isRewardVideoReady(const std::string&) override { return true; }
  bool isInterstitialReady(const std::string&) override { return true; }
  void showRewardVideoFor(const std::string&, const std::string& placement, VideoRequestId request) override {
    shown.push_back({placement, request});
  }
  struct Showing {
    std::string placement;
    VideoRequestId request;
  };
  std::vector<Showing> shown;
};

const char* kRewardHoleLevel = R"({
  "planks": [ { "layer": 9, "holes": [[-1.5, 1.0], [1.5, 1.0]] } ],
  "bolts": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] } ],
  "holes": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [3.0, 5.0], "reward": true } ]
})";
constexpr int kLevel = 1;

template <class T>
T& On(const std::string& path) {
  return *Node::Find(path)->GetComponent<T>();
}

void OpenShop(TestGame& game, const char* button) {
  game.StartLevel(kLevel);
  game.TapUi(std::string("/Canvas/GameManager/GamePanel/") + button);
  game.Advance(0.5f);
}

void RunOutOfTime(TestGame& game) {
  game.StartLevel(kLevel);
  game.Gm().targetTime = 0.01f;
  game.Advance(1.0f);
}

void Win(TestGame& game) {
  game.StartLevel(kLevel);
  for (const engine::Ref<Bar>& bar : game.Gm().bars) bar->screwed = false;
  for (int frame = 0; frame < 200 && !game.Gm().WinPanel->ActiveSelf(); ++frame) game.Step();
}

void OpenDailyGift(TestGame& game) {
  engine::Prefs::SetInt("daily", 2);
  engine::Prefs::SetInt("claimday", 0);
  game.StartLevel(kLevel);
  game.Advance(0.8f);
}

// A screen or piece that asks for a rewarded video, and what one watched video pays it.
struct Requester {
  const char* name;
  const char* placement;
  const char* level;
  std::function<void(TestGame&)> open;
  std::function<void()> ask;
  std::function<int()> paid;
  int perVideo;
};

std::vector<Requester> Requesters() {
  return {
      {"screw shop", "AddScrew", testing_support::kTwoPlankLevel, [](TestGame& g) { OpenShop(g, "Screw Button"); },
       [] { On<ToolShopPanel>("/Canvas/GameManager/ScrewShopPanel").OnClickFree(); },
       [] { return static_cast<int>(GameData::ScrewCount); }, ToolShopPanel::kVideoAmount},
      {"bomb shop", "AddBomb", testing_support::kTwoPlankLevel, [](TestGame& g) { OpenShop(g, "Bomb Button"); },
       [] { On<ToolShopPanel>("/Canvas/GameManager/BombShopPanel").OnClickFree(); },
       [] { return static_cast<int>(GameData::BombCount); }, ToolShopPanel::kVideoAmount},
      {"time-out revive", "AdRevive", testing_support::kTwoPlankLevel, RunOutOfTime,
       [] { On<TimeoutPanel>("/Canvas/GameManager/LosePanel").OnClickRevive(); },
       [] { return static_cast<int>(GameData::LevelReviveTimes); }, 1},
      {"win's double coins", "AdSettleDouble", testing_support::kTwoPlankLevel, Win,
       [] { On<WinPanel>("/Canvas/GameManager/WinPanel").OnClickCoin(); },
       [] { return static_cast<int>(GameData::CoinCount); }, 600},
      {"daily gift's double", "AdDailyRewards", testing_support::kTwoPlankLevel, OpenDailyGift,
       [] { On<DailyRewardsPanel>("/Canvas/GameManager/DailyPanel").OnClickClaim2(); },
       [] { return static_cast<int>(GameData::CoinCount); }, 2 * 500},
      {"reward hole", "AdAddHole", kRewardHoleLevel, [](TestGame& g) { g.StartLevel(kLevel); },
       [] { On<BoardHole>("/Level/Hole 2").RewardHole(); }, [] { return static_cast<int>(GameData::LevelUnlockHoles); },
       1},
  };
}

enum class Report { Reward, Close, Failure, LateReward };

// Every requester, whatever its host reports and in whatever order, pays a watched video once and
// an unanswered one never, and tells its player once.
TEST(VideoRequestersTest, EachRequesterPaysAVideoExactlyOnce) {
  struct Sequence {
    const char* name;
    std::vector<Report> reports;
    bool rewarded;
  };
  const Sequence sequences[] = {
      {"reward, close, reward again", {Report::Reward, Report::Close, Report::LateReward}, true},
      {"close, reward", {Report::Close, Report::Reward, Report::LateReward}, true},
      {"close, late reward", {Report::Close, Report::LateReward}, false},
      {"failure, reward", {Report::Failure, Report::Reward}, false},
  };
  for (const Requester& r : Requesters()) {
    for (const Sequence& s : sequences) {
      SCOPED_TRACE(std::string(r.name) + ": " + s.name);
      TestGame game;
      GameData::Guide = true;
      GameData::ScrewCount = 0;
      GameData::BombCount = 0;
      game.WriteLevel(kLevel, r.level);
      auto owned = std::make_unique<HandReportedAds>();
      HandReportedAds* ads = owned.get();
      SDKUtil::Instance()->UseAdHelper(std::move(owned));
      r.open(game);
      const int before = r.paid();
      const int toasts = game.CountLogged("try again");

      r.ask();
      ASSERT_EQ(ads->shown.size(), 1u);
      EXPECT_EQ(ads->shown[0].placement, r.placement);
      const VideoRequestId request = ads->shown[0].request;
      for (Report report : s.reports) {
        if (report == Report::LateReward) game.Advance(SDKUtil::kCloseAnswerDelay + 0.5f);
        if (report == Report::Close)
          SDKUtil::Instance()->onRewardVideoClose(SDKUtil::kClosedWithoutReward, r.placement, request);
        if (report == Report::Failure) SDKUtil::Instance()->onRewardVideoShowFail(r.placement, 3, "no fill", request);
        if (report == Report::Reward || report == Report::LateReward)
          SDKUtil::Instance()->onRewardVideoClose(SDKUtil::kRewardEarned, r.placement, request);
        game.Step();
      }
      game.Advance(SDKUtil::kCloseAnswerDelay + 0.5f);

      EXPECT_EQ(r.paid() - before, s.rewarded ? r.perVideo : 0);
      EXPECT_EQ(GameData::VideoAdCount, s.rewarded ? 1 : 0);
      EXPECT_EQ(game.CountLogged("try again") - toasts, s.rewarded ? 0 : 1) << "the player is told once";
      EXPECT_FALSE(SDKUtil::Instance()->VideoPending());
    }
  }
}

}  // namespace
