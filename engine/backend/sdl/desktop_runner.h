#pragma once
#include <functional>
#include <memory>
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
// `runFrame`, when given, runs each game frame in place of the engine's RunFrame (a scripted
// session feeds its taps there). In a browser page the window's loop is the page's animation
// frame callback: Run then never returns, and the session lasts as long as the page.
class DesktopRunner {
 public:
  using FrameStep = std::function<void(float dt)>;
  DesktopRunner(const DesktopOptions& options, std::function<void()> onQuit, FrameStep runFrame = {});
  ~DesktopRunner();
  // 0 on a clean end, 1 when the fonts are missing from the content, there is no display to
  // show the window on, or the window or the screenshot failed.
  int Run();

  // The error to give when the video system started with `videoDriver` cannot show a window,
  // or "" when it can.
  static std::string NoDisplay(const char* videoDriver);

 private:
  struct WindowedSession;

  int RunHeadless(RenderSystem& renderer);
  int RunWindowed(RenderSystem& renderer);
  // One pass of the window's loop: its events, then the splash or a game frame, and the
  // present. False once the session is over.
  bool RunWindowedFrame(WindowedSession& session);
  void RunGameFrame(float dt);
  bool IsLastFrame(long framesRun) const;
  // Draws the frame that is about to run into an offscreen picture and writes it.
  bool RunScreenshotFrame(RenderSystem& renderer, float dt);
  void ShowSplash(SdlWindow& window, float seconds);
  void Finish();

  DesktopOptions options_;
  std::function<void()> onQuit_;
  FrameStep runFrame_;
  std::unique_ptr<WindowedSession> session_;
};

int RunDesktop(const DesktopOptions& options, std::function<void()> onQuit, DesktopRunner::FrameStep runFrame = {});

}  // namespace engine
