#include "engine/device/splash_screen.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/engine_state.h"

namespace engine {
namespace {

// Stop may come from a background task while the main thread shows the splash: a stop is only a
// request flag, which the main thread applies whenever it looks at the splash.
enum State : int { kIdle, kShowing, kFading, kFinished };

struct Splash {
  std::atomic<int> state{kIdle};
  std::atomic<bool> stopNow{false};
  std::atomic<bool> fadeAsked{false};
  float shown = 0;
  float faded = 0;

  std::mutex hooksMutex;
  std::vector<std::function<void()>> hooks;
  bool hooksRan = false;
};

Splash& S() { return EngineState::Current<Splash>(); }

void ApplyStopRequests() {
  Splash& s = S();
  if (s.stopNow.load()) {
    s.state = kFinished;
  } else if (s.fadeAsked.load() && s.state.load() == kShowing) {
    s.state = kFading;
  }
}

}  // namespace

void SplashScreen::BeforeSplash(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(S().hooksMutex);
  if (hook) S().hooks.push_back(std::move(hook));
}

void SplashScreen::RunLoadHooks() {
  std::vector<std::function<void()>> hooks;
  {
    std::lock_guard<std::mutex> lock(S().hooksMutex);
    if (S().hooksRan) return;
    S().hooksRan = true;
    hooks = S().hooks;
  }
  for (auto& hook : hooks) hook();
}

void SplashScreen::Begin() {
  if (S().state.load() != kIdle) return;
  S().shown = 0;
  S().faded = 0;
  S().state = kShowing;
  ApplyStopRequests();
}

void SplashScreen::Advance(float seconds) {
  ApplyStopRequests();
  const int state = S().state.load();
  if (state == kShowing) {
    S().shown += seconds;
    if (S().shown >= kShowSeconds) S().state = kFading;
  } else if (state == kFading) {
    S().faded += seconds;
    if (S().faded >= kFadeSeconds) S().state = kFinished;
  }
}

void SplashScreen::Stop(StopBehavior behavior) {
  if (behavior == StopBehavior::StopImmediate) {
    S().stopNow = true;
  } else {
    S().fadeAsked = true;
  }
}

bool SplashScreen::IsFinished() {
  ApplyStopRequests();
  return S().state.load() == kFinished;
}

float SplashScreen::Opacity() {
  if (IsFinished()) return 0;
  return S().state.load() == kFading ? std::max(0.0f, 1.0f - S().faded / kFadeSeconds) : 1.0f;
}

}  // namespace engine
