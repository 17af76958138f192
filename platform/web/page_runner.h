#pragma once
#include <functional>

#include "engine/backend/sdl/desktop_options.h"

// The page's run of the current engine: its window's loop (engine::WindowLoop) driven by the
// browser's animation frames, with the page's presence followed as the browser reports it. Run
// never returns; the session lasts as long as the page. Built into the browser build only.
class PageRunner {
 public:
  using FrameStep = std::function<void(float dt)>;
  // `onQuit` runs if the loop ever ends (the frame count reached), so the game can save.
  static int Run(const engine::DesktopOptions& options, std::function<void()> onQuit, FrameStep runFrame = {});
};
