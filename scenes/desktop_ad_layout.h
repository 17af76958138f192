#pragma once

// The desktop ad host's two templates: the full-screen ad (an opaque layer over everything with
// the kind of ad, what it is for, a countdown and a skip/close button) and the banner, a strip
// along the bottom of the window. Each is its own canvas, above the game's and the loading
// overlay's, so the host can put it at the root of the kept scene.
class DesktopAdLayout {
 public:
  static constexpr int kScreenSortingOrder = 200;
  static constexpr int kBannerSortingOrder = 150;
  static constexpr float kBannerHeight = 120;
  static void Register();
};
