#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/backend/sdl/desktop_runner.h"
#include "engine/backend/sdl/window_loop.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "support/test_engine.h"

namespace {

class DesktopRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Get().RegisterScene(0, [this] {
      ++sceneLoads;
      engine::Node* cam = engine::Node::Create("Camera");
      cam->SetTag("MainCamera");
      cam->AddComponent<engine::Camera>();
    });
  }

  int Run(engine::DesktopOptions options) {
    options.headless = true;
    return engine::RunDesktop(options, [this] { ++quits; });
  }

  testing_support::TestEngine game;
  int sceneLoads = 0;
  int quits = 0;
};

TEST_F(DesktopRunnerTest, HeadlessRunsTheFramesOnAFixedClockAndQuitsOnce) {
  struct Case {
    int frames;
    float fixedDt;
    long framesRun;
    double seconds;
  };
  for (const Case c : {Case{0, 0, 1, 1.0 / 60}, Case{5, 0, 5, 5.0 / 60}, Case{3, 0.1f, 3, 0.3}}) {
    SCOPED_TRACE(c.frames);
    const long before = engine::Time::FrameCount();
    const double start = engine::Time::UnscaledTime();
    quits = 0;
    engine::DesktopOptions o;
    o.frames = c.frames;
    o.fixedDt = c.fixedDt;
    EXPECT_EQ(Run(o), 0);
    EXPECT_EQ(engine::Time::FrameCount() - before, c.framesRun);
    EXPECT_NEAR(engine::Time::UnscaledTime() - start, c.seconds, 1e-5);
    EXPECT_EQ(quits, 1);
  }
  EXPECT_EQ(sceneLoads, 1);  // the first run loads scene 0; later runs find it loaded
  EXPECT_NE(game.Get().GetSystem<engine::RenderSystem>(), nullptr);
}

TEST_F(DesktopRunnerTest, ScreenshotIsTheLastFrameAtTheRequestedSize) {
  engine::DesktopOptions o;
  o.frames = 2;
  o.width = 90;
  o.height = 160;
  o.screenshot = (game.DataDir() / "shot.png").string();
  ASSERT_EQ(Run(o), 0);
  std::ifstream in(o.screenshot, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  ASSERT_TRUE(in);
  EXPECT_EQ(header[19], 90);  // IHDR width and height, big-endian
  EXPECT_EQ(header[23], 160);
  EXPECT_EQ(engine::Screen::Width(), 90);
  EXPECT_EQ(game.Get().GetSystem<engine::RenderSystem>()->Device(), nullptr);  // the target is gone
}

TEST_F(DesktopRunnerTest, AFailedScreenshotFailsTheRunButStillQuits) {
  engine::DesktopOptions o;
  o.screenshot = (game.DataDir() / "no-such-dir" / "shot.png").string();
  EXPECT_EQ(Run(o), 1);
  EXPECT_EQ(quits, 1);
}

// Without a display the video system starts a driver that draws into memory: a window session
// on it would run for ever with nothing to see, so it is refused with a pointer to --headless.
TEST_F(DesktopRunnerTest, AWindowWithNoDisplayIsRefusedAndPointsAtHeadless) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  engine::DesktopOptions o;
  o.frames = 1;  // should a display be found after all, the run still ends
  EXPECT_EQ(engine::RunDesktop(o, [this] { ++quits; }), 1);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(game.Logged("No display found")) << "log: " << (game.LogLines().empty() ? "" : game.LogLines().back());
  EXPECT_TRUE(game.Logged("--headless"));
  for (const char* driver : {"offscreen", "dummy"})
    EXPECT_NE(engine::WindowLoop::NoDisplay(driver).find(driver), std::string::npos) << driver;
  for (const char* driver : {"x11", "wayland", "KMSDRM"})
    EXPECT_EQ(engine::WindowLoop::NoDisplay(driver), "") << driver;
  EXPECT_EQ(engine::WindowLoop::NoDisplay(nullptr), "");
}

}  // namespace
