#pragma once
#include <cstdint>

namespace engine {

// Holds the desktop loop to the target frame rate: sleeps away what is left of a frame rather
// than spinning, and reports the real time each frame took.
class FramePacer {
 public:
  FramePacer();
  // Waits until 1/targetFps has passed since the last call (not at all for 0 or less) and
  // answers the seconds since the last call.
  float WaitForNextFrame(int targetFps);

 private:
  double Now() const;

  double last_;
};

}  // namespace engine
