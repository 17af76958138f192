#pragma once

// Stops the engine's splash before anyone sees it: the game opens on its own start-up screen.
// BeforeSplashScreen is registered as the engine's load-time hook; it hands AsyncSkip to a
// background task and returns at once.
class SkipSplash {
 public:
  static void BeforeSplashScreen();
  static void AsyncSkip();
};
