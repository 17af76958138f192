#pragma once
#include <functional>
#include <string>

#include "engine/backend/sdl/desktop_options.h"

namespace engine {

class RenderSystem;

// The desktop's run of the current engine: a window (WindowLoop, in a loop of its own that
// sleeps while the player is away) or nothing, headless, and the offscreen screenshot of the last
// frame. Scene 0 is loaded first if no scene is. `onQuit` runs once when the run ends, by the
// window closing or the frame count being reached, so the game can save. A window shows the
// engine's splash first (see SplashScreen); the frame count and the screenshot count the game's
// frames only. `runFrame`, when given, runs each game frame in place of the engine's RunFrame (a
// scripted session feeds its taps there).
class DesktopRunner {
 public:
  using FrameStep = std::function<void(float dt)>;
  DesktopRunner(const DesktopOptions& options, std::function<void()> onQuit, FrameStep runFrame = {});
  // 0 on a clean end, 1 when the fonts are missing from the content, there is no display to
  // show the window on, or the window or the screenshot failed.
  int Run();

 private:
  int RunHeadless(RenderSystem& renderer);
  int RunWindowed(RenderSystem& renderer);
  void RunGameFrame(float dt);
  void Finish();

  DesktopOptions options_;
  std::function<void()> onQuit_;
  FrameStep runFrame_;
};

int RunDesktop(const DesktopOptions& options, std::function<void()> onQuit, DesktopRunner::FrameStep runFrame = {});

// The engine's RenderSystem, added when missing. Every frame is drawn through it.
RenderSystem& EnsureRenderSystem();

}  // namespace engine
