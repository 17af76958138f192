/*
 * Passes each read and write straight to the current engine's Clocks; nothing is cached here, so a
 * changed value shows at the next read.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {
namespace {
Clocks& C() { return Engine::Current().GetClocks(); }
}  // namespace

// Inside a fixed step this gives the fixed step length, so the same movement code works in both
// kinds of update.
float Time::DeltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::UnscaledDeltaTime() { return C().unscaledDeltaTime; }
double Time::TimeSinceStart() { return C().time; }
double Time::UnscaledTime() { return C().unscaledTime; }
double Time::RealtimeSinceStartup() { return C().realtimeSinceStartup; }
float Time::TimeScale() { return C().timeScale; }
// A negative scale becomes 0, so scaled time can stop but not be set to run backwards.
void Time::SetTimeScale(float scale) { C().timeScale = std::max(0.0f, scale); }
float Time::FixedDeltaTime() { return C().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { C().fixedDeltaTime = std::max(0.0001f, seconds); }
long Time::FrameCount() { return C().frameCount; }
long Time::FixedStepCount() { return C().fixedStepCount; }
int Time::TargetFrameRate() { return C().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { C().targetFrameRate = fps; }

}  // namespace engine
