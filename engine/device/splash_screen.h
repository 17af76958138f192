#pragma once
#include <functional>

namespace engine {

// The engine's splash: a plain screen in the engine's colour that a windowed game shows for a
// moment before its first scene. A game can stop it early, from any thread. Hooks registered
// with BeforeSplash run once per engine when the application loads, before the splash would
// be shown, so a game can decide about the splash before anyone sees it.
class SplashScreen {
 public:
  enum class StopBehavior { StopImmediate, FadeOut };

  static constexpr float kShowSeconds = 1.5f;
  static constexpr float kFadeSeconds = 0.3f;

  static void BeforeSplash(std::function<void()> hook);
  // Runs the registered hooks; only the first call for an engine does anything.
  static void RunLoadHooks();

  // Begin, Advance, IsFinished and Opacity belong to the main thread; Stop may come from any.
  // Starts showing it; the runner then advances it with real frame time until it is finished.
  static void Begin();
  static void Advance(float seconds);
  static void Stop(StopBehavior behavior);
  static bool IsFinished();
  // 1 while it shows, falling to 0 during a fade.
  static float Opacity();
};

}  // namespace engine
