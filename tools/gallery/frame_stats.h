#pragma once
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"

namespace gallery {

// How the art holds the frame rate in a window. For every frame it keeps three figures:
//   - the interval between frame starts (what the player sees: 16.7 ms at 60 frames a second),
//   - the wall time of the engine's frame, update to drawing, without the wait and the swap,
//   - the process's CPU time from one frame start to the next, which does include the swap and
//     any driver threads but not the sleep, so it is the real cost of a frame.
// It must be added after the RenderSystem so that its EndFrame comes after the drawing.
class FrameStats : public engine::EngineSystem {
 public:
  void BeginFrame() override;
  void EndFrame() override;

  int Frames() const { return static_cast<int>(work_.size()); }
  // "frames N, interval median X ms, frame work median Y ms, CPU per frame median Z ms".
  std::string Summary() const;

 private:
  using Clock = std::chrono::steady_clock;
  static double ProcessCpuSeconds();

  bool started_ = false;
  Clock::time_point frameStart_;
  double cpuAtStart_ = 0;
  std::vector<double> interval_, work_, cpu_;  // milliseconds
};

}  // namespace gallery
