#pragma once
#include <optional>

namespace engine {

// Where the desktop window opens. A window of the wanted size (540 × 960 by default) does not fit
// a laptop's 1366 × 768 screen: centred, its title bar would sit above the top edge, out of the
// player's reach. So the first window is fitted into the display's usable area (the screen less
// the desktop's panels) with its frame, keeping the wanted shape; a window the player moved or
// resized before opens there again, as long as it still fits.
struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const WindowRect&) const = default;
};

// The window manager's frame around the game's area, in screen points.
struct WindowFrame {
  int top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const WindowFrame&) const = default;
};

class WindowPlacement {
 public:
  // The smallest side a fitted window keeps, however small the screen.
  static constexpr int kSmallestSide = 90;
  // What a frame is assumed to be before the window manager has said (a window not yet shown
  // has none to measure): a title bar of ordinary height.
  static constexpr WindowFrame kAssumedFrame{32, 0, 0, 0};

  // The game area's rect (inside the frame) in screen points. `remembered` is the area the window
  // had when the game last closed; it is used when given and the frame around it still fits the
  // usable area (moved fully inside if it hangs over an edge), otherwise the wanted size is
  // scaled down, never up, to fit and centred.
  static WindowRect First(const WindowRect& usable, const WindowFrame& frame, int wantW, int wantH,
                          const std::optional<WindowRect>& remembered);

  // The remembered area, kept in the preference store under its own keys; none when never saved.
  static std::optional<WindowRect> Remembered();
  static void Remember(const WindowRect& area);
};

}  // namespace engine
