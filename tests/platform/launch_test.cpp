#include "platform/launch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/game_timer.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/device/culture_info.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "platform/sdk_util.h"
#include "platform/stats_sink.h"
#include "tests/support/sound_log.h"
#include "tests/support/test_game.h"

namespace {

using testing_support::SoundLog;
using testing_support::TestGame;

constexpr int kNow = 1'797'000'000;  // a fixed wall clock in 2026

class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WallClock::Use({[] { return std::chrono::system_clock::from_time_t(kNow); }, {}});
  }
  void EnterStartUp() {
    game.Get().LoadSceneNow(0);
    game.Step();
  }
  int Scene() const { return engine::Engine::Current().ActiveSceneIndex(); }
  float Fill() const {
    return engine::Node::Find("/Canvas/Loading Bar/Fill")->GetComponent<engine::Image>()->FillAmount();
  }
  std::vector<std::string> Logins() const {
    std::vector<std::string> lines;
    for (const auto& e : game.EventsNamed("Start_Login"))
      lines.push_back(StatsSink::ToJsonLine("Start_Login", e.params));
    return lines;
  }

  // Must stay declared before sounds: members are built in order, and SoundLog replaces the
  // backend of the engine that already exists.
  TestGame game;
  SoundLog sounds;
};

TEST_F(LaunchTest, TellsAFirstRunFromAReturn) {
  struct Case {
    const char* what;
    int storedFirstEnter;
    bool newUser;
    int firstEnterAfter;
  };
  for (const Case c : {Case{"first run", 0, true, kNow}, Case{"a return", 1'700'000'000, false, 1'700'000'000}}) {
    SCOPED_TRACE(c.what);
    // The cases share one process, so without this reset the second entry would report no login.
    Launch::_sdkEnabled = false;
    game.ClearEvents();
    GameData::FirstEnterGameTime = c.storedFirstEnter;
    EnterStartUp();
    EXPECT_EQ(GameData::IsNewUser, c.newUser);
    EXPECT_EQ(GameData::FirstEnterGameTime, c.firstEnterAfter);
    const std::string flag = c.newUser ? "true" : "false";
    EXPECT_EQ(Logins(), (std::vector<std::string>{R"({"name":"Start_Login","params":{"FirstBegin":)" + flag +
                                                  R"(,"LogType":"app","IsNew":)" + flag + "}}"}));
  }
}

TEST_F(LaunchTest, FillsTheBarForThreeSecondsThenOpensTheGameWithItsMusic) {
  EnterStartUp();
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
  EXPECT_EQ(engine::CultureInfo::CurrentCulture().Name(), "en-US");
  EXPECT_FALSE(engine::Input::multiTouchEnabled) << "one finger plays from start-up on";
  EXPECT_LT(Fill(), 0.05f);
  game.Advance(1.5f);
  EXPECT_GT(Fill(), 0.2f);
  EXPECT_LT(Fill(), 1.0f);
  // 1.5 + 1.4 = 2.9 s, just short of the three-second fill; the later 0.2 s crosses it.
  game.Advance(1.4f);
  EXPECT_EQ(Scene(), 0) << "still loading";
  EXPECT_EQ(SDKUtil::Instance()->BannerState(), 2) << "the banner is asked for before the game opens";
  EXPECT_FALSE(sounds.Played("Audio/Music"));
  game.Advance(0.2f);
  EXPECT_EQ(Scene(), 1);
  EXPECT_TRUE(sounds.Played("Audio/Music"));
}

TEST_F(LaunchTest, ASecondVisitOnlyFillsTheBar) {
  EnterStartUp();
  game.Advance(3.2f);
  ASSERT_EQ(Scene(), 1);
  // The flag and the recorded events are left as they are here, so a repeated login would make the
  // count 2.
  EnterStartUp();
  EXPECT_EQ(Logins().size(), 1u) << "the ad service starts and reports once per process";
  game.Advance(3.2f);
  EXPECT_EQ(Scene(), 1);
}

}  // namespace
