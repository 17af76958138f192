#pragma once

namespace engine {

// The game's drawing surface in pixels (the letterboxed area in a window, the image offscreen).
// Screen coordinates have their origin at the bottom-left corner, y up.
class Screen {
 public:
  static int Width();
  static int Height();
  // Sets the size the game draws at, as a phone's resolution switch would.
  static void SetResolution(int width, int height, bool fullScreen = false);
  static bool FullScreen();
  // The size of the device's display, which a resolution change does not alter.
  static int NativeWidth();
  static int NativeHeight();
  static void SetNativeSize(int width, int height);
};

}  // namespace engine
