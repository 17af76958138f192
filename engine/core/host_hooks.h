#pragma once
#include <functional>

namespace engine {

// What the program around the engine (a browser page, a phone's shell) wants to hear of the run.
// The platform layer installs them at start; the engine only calls them and never learns who
// listens, so no engine file speaks to a page or a shell itself. Each engine has its own.
class HostHooks {
 public:
  using Hook = std::function<void()>;

  // The preference store has written every change to its file (a page copies the file on to the
  // browser's storage then).
  static void OnStoreSaved(Hook hook);
  // The first game frame has been shown in the window (a page measures its start-up by it).
  static void OnFirstFrame(Hook hook);

  static void StoreSaved();
  static void FirstFrame();
};

}  // namespace engine
