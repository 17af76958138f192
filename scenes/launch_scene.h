#pragma once

// Scene 0, the start-up scene, built in code: the sky, the game's name on a plank held by two
// bolts, and the loading bar that the start-up controller fills before the game scene opens.
class LaunchScene {
 public:
  static constexpr int kIndex = 0;

  static void Build();
};
