#pragma once

// Scene 1, the game scene, built in code: the board camera and background, the level controller
// with its screens in the order the pause rule needs, the HUD, the tool overlay, the guide hand
// and the two canvases.
class GameScene {
 public:
  static constexpr int kIndex = 1;
  // The countdown every level starts with: long enough for a new player on the larger levels,
  // short enough that the clock matters.
  static constexpr float kStartingTime = 90.0f;
  // The countdown's type on the reference canvas: still about 30 screen pixels on a 360-wide
  // phone page, where the canvas is drawn at a third of its size.
  static constexpr float kClockFontSize = 92;

  // The board's tint over its painted pegboard; plank shades are chosen to stand clear of it.
  static constexpr unsigned kBoardTint = 0xd9c3a0;

  static void Build();
};
