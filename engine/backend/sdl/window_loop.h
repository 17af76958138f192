#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/sdl/desktop_options.h"

namespace engine {

class RenderSystem;
class WindowPresence;

// One window session of the engine, one pass of its loop at a time: the window's events, then
// the splash or a game frame, and the present. Who calls the passes is the host's business: the
// desktop calls them in a loop of its own (DesktopRunner), a page from its animation frames.
// Scene 0 is loaded first if no scene is; the frame count and the screenshot count the game's
// frames only, which start after the splash.
class WindowLoop {
 public:
  using FrameStep = std::function<void(float dt)>;
  enum class Host {
    // The loop holds itself to Time::TargetFrameRate() and reads the window's presence from the
    // events it takes.
    PacesItself,
    // The host calls once per display refresh and reports the window's presence as it changes
    // (Presence()), so the loop neither waits nor reads presence from its events.
    PacesTheLoop,
  };

  WindowLoop(const DesktopOptions& options, RenderSystem& renderer, FrameStep runFrame, Host host);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  // Starts the video system and opens the window; false (said in the log) when there is no
  // display to show it on or the window cannot open.
  bool Open();
  // One pass; false once the session is over (the window closed, the frame count reached).
  bool Step();
  // Whether the player is away from the window: the last pass ran nothing, and a host that can
  // sleep may wait for the window's next event.
  bool Away() const;
  WindowPresence& Presence();
  // 0, or 1 when a screenshot failed.
  int Result() const;
  // Remembers where the window was, lets the renderer go and shuts the video system down.
  void Close();

  // The error to give when the video system started with `videoDriver` cannot show a window,
  // or "" when it can.
  static std::string NoDisplay(const char* videoDriver);

 private:
  struct Session;

  void RunGameFrame(float dt);
  bool IsLastFrame(long framesRun) const;
  void ShowSplash(float seconds);
  void TakeEvents(bool& open);

  DesktopOptions options_;
  RenderSystem& renderer_;
  FrameStep runFrame_;
  Host host_;
  unsigned subsystems_ = 0;
  std::unique_ptr<Session> session_;
};

// Draws the frame that is about to run into an offscreen picture of the screen's size and writes
// it to `path`; false when the picture could not be written.
bool RunScreenshotFrame(RenderSystem& renderer, const std::function<void()>& frame, const std::string& path);

}  // namespace engine
