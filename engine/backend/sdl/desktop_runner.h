#pragma once
#include <functional>
#include <string>

#include "engine/backend/sdl/desktop_options.h"

namespace engine {

class RenderSystem;
class SdlWindow;

// The desktop loop around the current engine's RunFrame: a window (or nothing, headless) that
// feeds input, paces frames to Time::TargetFrameRate() and draws through the engine's
// RenderSystem (added when missing), and the offscreen screenshot of the last frame. Scene 0 is
// loaded first if no scene is. `onQuit` runs once when the run ends, by the window closing or
// the frame count being reached, so the game can save. A window shows the engine's splash first
// (see SplashScreen); the frame count and the screenshot count the game's frames only.
class DesktopRunner {
 public:
  DesktopRunner(const DesktopOptions& options, std::function<void()> onQuit);
  // 0 on a clean end, 1 when the fonts are missing from the content, there is no display to
  // show the window on, or the window or the screenshot failed.
  int Run();

  // The error to give when the video system started with `videoDriver` cannot show a window,
  // or "" when it can.
  static std::string NoDisplay(const char* videoDriver);

 private:
  int RunHeadless(RenderSystem& renderer);
  int RunWindowed(RenderSystem& renderer);
  bool IsLastFrame(long framesRun) const;
  // Draws the frame that is about to run into an offscreen picture and writes it.
  bool RunScreenshotFrame(RenderSystem& renderer, float dt);
  void ShowSplash(SdlWindow& window, float seconds);
  void Finish();

  DesktopOptions options_;
  std::function<void()> onQuit_;
};

int RunDesktop(const DesktopOptions& options, std::function<void()> onQuit);

}  // namespace engine
