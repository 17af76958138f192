#pragma once
#include <string>
#include <vector>

#include "engine/render/pixel_image.h"

namespace engine {

// How the desktop build runs, from its command line:
//   --headless          no window; every frame is 1/60 s unless --fixed-dt says otherwise
//   --frames N          stop after N frames (headless runs 1 frame without it)
//   --screenshot FILE   draw the last frame offscreen and write it to FILE as a PNG
//   --fixed-dt SECONDS  every frame advances the game by this much, whatever the clock says
//   --size WxH          the window's (or offscreen picture's) size, exactly; without it a window
//                       opens where it last was, or 540x960 shrunk to fit the screen
//   --fullscreen        start in full screen (F11 switches in the window)
struct DesktopOptions {
  bool headless = false;
  int frames = 0;  // 0: until the window closes
  std::string screenshot;
  float fixedDt = 0;  // 0: the real frame time
  int width = 540;
  int height = 960;
  // Whether --size chose the size: such a run is a one-off (a screenshot, a test) that opens at
  // exactly that size, not where the player's window was, and leaves that place as it was.
  bool sizeChosen = false;
  bool fullScreen = false;
  std::string title = "Boltfall";
  PixelImage icon;  // the window's icon; empty: the window manager's default

  // What the values may be: enough for any real run, and nothing that overflows, never ends
  // or asks for a picture too big to allocate.
  static constexpr long kMostFrames = 10'000'000;  // about 46 hours at 60 frames a second
  static constexpr double kShortestFrame = 0.001;
  static constexpr double kLongestFrame = 1.0;
  static constexpr int kSmallestSide = 16;
  static constexpr int kLargestSide = 4096;

  // The lines of a usage text that describe these options.
  static const char* Usage();
};

// Takes the options it knows out of argv; the other arguments go to `rest` (when given) in
// their order. A malformed or out-of-range value keeps the default and is reported: in `error`
// (the first one) when given, else in the log.
DesktopOptions ParseDesktopOptions(int argc, char** argv, std::vector<std::string>* rest, std::string* error = nullptr);

}  // namespace engine
