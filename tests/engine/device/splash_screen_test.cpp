#include "engine/device/splash_screen.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/engine.h"
#include "engine/device/background_tasks.h"

namespace {

using engine::SplashScreen;

// The splash belongs to an engine: each test, and each case, starts with a new one.
class SplashScreenTest : public ::testing::Test {
 protected:
  std::optional<engine::Engine> engine_{std::in_place};
  // Advances in 1/60 s frames; answers how many frames showed the splash.
  static int FramesShown(int maxFrames = 600) {
    int frames = 0;
    while (!SplashScreen::IsFinished() && frames < maxFrames) {
      SplashScreen::Advance(1.0f / 60);
      ++frames;
    }
    return frames;
  }
};

TEST_F(SplashScreenTest, ShowsForItsTimeThenFadesOut) {
  SplashScreen::Begin();
  EXPECT_FALSE(SplashScreen::IsFinished());
  EXPECT_EQ(SplashScreen::Opacity(), 1.0f);
  const int frames = FramesShown();
  // Summing 1/60 in float can cross a threshold a frame early or late, hence the tolerance.
  EXPECT_NEAR(frames, (SplashScreen::kShowSeconds + SplashScreen::kFadeSeconds) * 60, 2);
  EXPECT_EQ(SplashScreen::Opacity(), 0.0f);
}

TEST_F(SplashScreenTest, StopsAsAsked) {
  struct Case {
    const char* what;
    bool beforeBegin;
    SplashScreen::StopBehavior behavior;
    int framesShown;
  };
  for (const Case c : {Case{"at once, before it shows", true, SplashScreen::StopBehavior::StopImmediate, 0},
                       Case{"at once, while it shows", false, SplashScreen::StopBehavior::StopImmediate, 10},
                       Case{"with a fade, while it shows", false, SplashScreen::StopBehavior::FadeOut, 10 + 18}}) {
    SCOPED_TRACE(c.what);
    engine_.reset();
    engine_.emplace();
    if (c.beforeBegin) SplashScreen::Stop(c.behavior);
    SplashScreen::Begin();
    int frames = 0;
    if (!c.beforeBegin) {
      for (; frames < 10; ++frames) SplashScreen::Advance(1.0f / 60);
      SplashScreen::Stop(c.behavior);
    }
    frames += FramesShown();
    EXPECT_NEAR(frames, c.framesShown, 1);
  }
}

TEST_F(SplashScreenTest, LoadHooksRunOnceAndMayStopItFromAnotherThread) {
  int runs = 0;
  SplashScreen::BeforeSplash([&runs] {
    ++runs;
    engine::BackgroundTasks::Run([] { SplashScreen::Stop(SplashScreen::StopBehavior::StopImmediate); });
  });
  SplashScreen::RunLoadHooks();
  SplashScreen::RunLoadHooks();
  EXPECT_EQ(runs, 1);
  // Without this wait Begin could overtake the worker's Stop, and the check below would depend on
  // timing.
  engine::BackgroundTasks::WaitIdle();
  SplashScreen::Begin();
  EXPECT_TRUE(SplashScreen::IsFinished()) << "stopped before anyone saw it";
}

}  // namespace
