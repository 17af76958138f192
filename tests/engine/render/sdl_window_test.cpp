#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/backend/sdl/sdl_input_feed.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "support/test_engine.h"

namespace {

// Runs on SDL's dummy video driver: a window with no display behind it.
class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    game.Get().AddSystem<engine::InputSystem>();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  testing_support::TestEngine game;
};

TEST_F(SdlWindowTest, GameAreaKeepsThePortraitAspectWithBarsAround) {
  struct Case {
    int width, height;
    int areaWidth, areaHeight;
  };
  // The area keeps 9:16. In a 1000 by 960 window it is 540 wide, with bars of 230 left and right;
  // in a 540 by 1200 window the bars are 120 above and below.
  for (const Case c : {Case{540, 960, 540, 960}, Case{1000, 960, 540, 960}, Case{540, 1200, 540, 960}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::SdlWindow window("test", c.width, c.height, false);
    ASSERT_TRUE(window.IsOpen());
    EXPECT_EQ(engine::Screen::Width(), c.areaWidth);
    EXPECT_EQ(engine::Screen::Height(), c.areaHeight);
    EXPECT_EQ(window.Device().Width(), c.areaWidth);
    // The area's top-left corner is screen (0, height): y grows upwards on the screen.
    const float left = (c.width - c.areaWidth) * 0.5f, top = (c.height - c.areaHeight) * 0.5f;
    // In the 1000 by 960 window, window point (240, 20) is screen point (10, 940).
    EXPECT_EQ(window.WindowToScreen(left + 10, top + 20), (engine::Vec2{10, c.areaHeight - 20.0f}));
  }
}

TEST_F(SdlWindowTest, ALoweredResolutionIsScaledUpToTheArea) {
  engine::SdlWindow window("test", 540, 960, false);
  engine::Screen::SetResolution(405, 720);  // three quarters, as a weak phone runs
  // The window's top right corner is the screen's top right corner at any resolution. The centre
  // shows the factor of 0.75: 270 becomes 202.5 and 480 becomes 360.
  EXPECT_EQ(window.WindowToScreen(540, 0), (engine::Vec2{405, 720}));
  EXPECT_EQ(window.WindowToScreen(270, 480), (engine::Vec2{202.5f, 360}));
}

TEST_F(SdlWindowTest, MouseAndFingersReachTheInputLayerInScreenPixels) {
  engine::SdlWindow window("test", 1000, 960, false);
  engine::SdlInputFeed feed;
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  // 230 is the width of the left bar, so the press lands at x = 100 on the screen; y is 960 - 900
  // = 60.
  press.button.x = 230 + 100;
  press.button.y = 900;
  EXPECT_TRUE(feed.Handle(press, window));
  SDL_Event fromTouch = press;  // SDL's copy of a finger as a mouse: dropped
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  // A different place from the real press: if this event got through, the mouse position checked
  // below would move.
  fromTouch.button.x = 0;
  feed.Handle(fromTouch, window);
  game.Step();
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_EQ(engine::Input::MousePosition(), (engine::Vec2{100, 60}));

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  // SDL's finger ids can be any number; the input layer is asked for the touch as finger 0.
  finger.tfinger.fingerId = 123456789;
  // SDL gives finger positions as a share of the window, not in pixels. Half of 1000 is 500, less
  // the bar of 230 makes 270; half of 960 is 480, the same from either edge.
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  feed.Handle(finger, window);
  game.Step();
  engine::Touch touch;
  ASSERT_TRUE(engine::Input::FindTouch(0, touch));
  EXPECT_EQ(touch.position, (engine::Vec2{270, 480}));
}

TEST_F(SdlWindowTest, OtherEventsAreNotInput) {
  engine::SdlWindow window("test", 540, 960, false);
  engine::SdlInputFeed feed;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // False tells the caller that the feed did not take the event.
  EXPECT_FALSE(feed.Handle(e, window));
}

TEST_F(SdlWindowTest, TakesAnIconAndIgnoresAnEmptyOne) {
  engine::SdlWindow window("test", 540, 960, false);
  ASSERT_TRUE(window.IsOpen());
  engine::PixelImage icon;
  window.SetIcon(icon);  // nothing to show: the window manager's default stays
  icon.width = icon.height = 2;
  icon.pixels = {0xff000000u, 0xffffffffu, 0x80ff0000u, 0u};
  window.SetIcon(icon);
  EXPECT_TRUE(window.IsOpen());
}

}  // namespace
