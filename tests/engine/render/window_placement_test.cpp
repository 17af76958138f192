#include "engine/backend/sdl/window_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "support/test_engine.h"

namespace engine {
void PrintTo(const WindowRect& r, std::ostream* os) { *os << r.x << "," << r.y << " " << r.w << "x" << r.h; }
}  // namespace engine

namespace {

using engine::WindowFrame;
using engine::WindowPlacement;
using engine::WindowRect;

constexpr WindowFrame kTitleBar{30, 1, 1, 1};

TEST(WindowPlacement, TheFirstWindowFitsTheUsableAreaWithItsFrame) {
  struct Case {
    const char* what;
    WindowRect usable;
    WindowFrame frame;
    std::optional<WindowRect> remembered;
    WindowRect area;
  };
  const Case cases[] = {
      // 768 - 30 - 1 = 737 high at 9:16 is 414 wide; centred, the title bar starts at the top.
      {"a laptop screen shrinks the window", {0, 0, 1366, 768}, kTitleBar, std::nullopt, {476, 30, 414, 737}},
      {"a panel at the top is kept clear", {0, 28, 1366, 740}, kTitleBar, std::nullopt, {484, 58, 398, 709}},
      {"a tall screen keeps the wanted size, centred",
       {0, 0, 1920, 1200},
       kTitleBar,
       std::nullopt,
       {690, 134, 540, 960}},
      {"a second display is fitted where it lies", {1920, 0, 1080, 1920}, {}, std::nullopt, {2190, 480, 540, 960}},
      {"a narrow screen is fitted by its width", {0, 0, 300, 2000}, {}, std::nullopt, {0, 733, 300, 533}},
      {"the last window opens where it was",
       {0, 0, 1366, 768},
       kTitleBar,
       WindowRect{100, 40, 400, 700},
       {100, 40, 400, 700}},
      {"the last window hanging over an edge is moved inside",
       {0, 0, 1366, 768},
       kTitleBar,
       WindowRect{1200, -50, 400, 700},
       {965, 30, 400, 700}},
      {"a last window too big for this screen is fitted anew",
       {0, 0, 1366, 768},
       kTitleBar,
       WindowRect{0, 0, 540, 960},
       {476, 30, 414, 737}},
      {"a damaged remembered size is ignored", {0, 0, 1920, 1200}, {}, WindowRect{5, 5, 0, -3}, {690, 120, 540, 960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowRect area = WindowPlacement::First(c.usable, c.frame, 540, 960, c.remembered);
    EXPECT_EQ(area, c.area);
    // Frame and all, the window lies inside the usable area.
    EXPECT_GE(area.x - c.frame.left, c.usable.x);
    EXPECT_GE(area.y - c.frame.top, c.usable.y);
    EXPECT_LE(area.x + area.w + c.frame.right, c.usable.x + c.usable.w);
    EXPECT_LE(area.y + area.h + c.frame.bottom, c.usable.y + c.usable.h);
  }
}

TEST(WindowPlacement, TheLastAreaIsRememberedInThePreferenceStore) {
  testing_support::TestEngine game;
  EXPECT_EQ(WindowPlacement::Remembered(), std::nullopt);
  WindowPlacement::Remember({12, 34, 400, 711});
  game.Relaunch();
  EXPECT_EQ(WindowPlacement::Remembered(), (WindowRect{12, 34, 400, 711}));
}

}  // namespace
