/*
 * Drives the splash through idle, showing, fading and finished, using process-wide variables.
 * Begin starts it, Advance adds frame time, and both, like IsFinished, fold pending stop flags
 * into the state. The load hooks are a separate part with its own mutex.
 */
#include "engine/device/splash_screen.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Stop may come from a background task while the main thread shows the splash: a stop is only a
// request flag, which the main thread applies whenever it looks at the splash.
enum State : int { kIdle, kShowing, kFading, kFinished };
std::atomic<int> g_state{kIdle};
std::atomic<bool> g_stopNow{false};
std::atomic<bool> g_fadeAsked{false};
float g_shown = 0;
float g_faded = 0;

std::mutex g_hooksMutex;
std::vector<std::function<void()>> g_hooks;
bool g_hooksRan = false;

// An immediate stop wins over a fade and applies from any state. A fade asked for while the splash
// is idle stays pending until Begin has set kShowing.
void ApplyStopRequests() {
  if (g_stopNow.load()) {
    g_state = kFinished;
  } else if (g_fadeAsked.load() && g_state.load() == kShowing) {
    g_state = kFading;
  }
}

}  // namespace

void SplashScreen::BeforeSplash(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(g_hooksMutex);
  if (hook) g_hooks.push_back(std::move(hook));
}

void SplashScreen::RunLoadHooks() {
  std::vector<std::function<void()>> hooks;
  {
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    if (g_hooksRan) return;
    g_hooksRan = true;
    // The copy lets the hooks run after the mutex is released, so a hook that calls BeforeSplash
    // itself does not deadlock.
    hooks = g_hooks;
  }
  for (auto& hook : hooks) hook();
}

void SplashScreen::Begin() {
  if (g_state.load() != kIdle) return;
  g_shown = 0;
  g_faded = 0;
  g_state = kShowing;
  // A load hook may already have asked for a stop, and applying it here keeps the splash from
  // being shown in full first.
  ApplyStopRequests();
}

void SplashScreen::Advance(float seconds) {
  ApplyStopRequests();
  const int state = g_state.load();
  if (state == kShowing) {
    g_shown += seconds;
    // Time past the limit is not carried into the fade: 1.4 s plus a 0.2 s step starts the fade at
    // 0.
    if (g_shown >= kShowSeconds) g_state = kFading;
  } else if (state == kFading) {
    g_faded += seconds;
    if (g_faded >= kFadeSeconds) g_state = kFinished;
  }
}

void SplashScreen::Stop(StopBehavior behavior) {
  if (behavior == StopBehavior::StopImmediate) {
    g_stopNow = true;
  } else {
    g_fadeAsked = true;
  }
}

bool SplashScreen::IsFinished() {
  ApplyStopRequests();
  return g_state.load() == kFinished;
}

float SplashScreen::Opacity() {
  if (IsFinished()) return 0;
  // At 0.15 s into the 0.3 s fade this gives 0.5.
  return g_state.load() == kFading ? std::max(0.0f, 1.0f - g_faded / kFadeSeconds) : 1.0f;
}

void SplashScreen::ResetForTesting() {
  std::lock_guard<std::mutex> lock(g_hooksMutex);
  g_hooks.clear();
  g_hooksRan = false;
  g_state = kIdle;
  g_stopNow = false;
  g_fadeAsked = false;
  g_shown = 0;
  g_faded = 0;
}

}  // namespace engine
