#include "engine/backend/sdl/frame_pacer.h"

#include <SDL.h>

namespace engine {

FramePacer::FramePacer() : last_(Now()) {}

double FramePacer::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

float FramePacer::WaitForNextFrame(int targetFps) {
  if (targetFps > 0) {
    const double due = last_ + 1.0 / targetFps;
    // SDL_Delay wakes a little late; the last millisecond is left to the next frame's budget.
    const double remaining = due - Now();
    if (remaining > 0.001) SDL_Delay(static_cast<Uint32>((remaining - 0.0005) * 1000.0));
  }
  const double now = Now();
  const float elapsed = static_cast<float>(now - last_);
  last_ = now;
  return elapsed;
}

}  // namespace engine
