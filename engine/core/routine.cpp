/*
 * Carries a coroutine through its waits. Each co_await passes through an await_transform overload,
 * which records in the promise what is awaited and when the wait began, then suspends. A scheduler
 * polls ReadyAfterFrame or ReadyForFixedStep and calls Resume once the wait is over. The Routine
 * owns the coroutine frame and destroys it with itself.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// Logs the exception and lets the coroutine go on to its final suspend point, so Done() turns true
// and Resume's caller sees no throw.
void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("A timed sequence failed: ") + e.what());
  } catch (...) {
    Log::Error("A timed sequence failed with an unknown error");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = {WaitKind::Seconds, w.seconds, Time::FrameCount(), nullptr};
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = {WaitKind::SecondsRealtime, w.seconds, Time::FrameCount(), nullptr};
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
  wait = {WaitKind::FixedStep, 0, Time::FixedStepCount(), nullptr};
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForNextFrame) {
  wait = {WaitKind::NextFrame, 0, Time::FrameCount(), nullptr};
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = {WaitKind::Until, 0, Time::FrameCount(), std::move(w.condition)};
  return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::Resume() {
  if (Done()) return;
  // Cleared before resuming, because the coroutine may store its next wait during resume();
  // clearing afterwards would erase it.
  handle_.promise().wait = {};
  handle_.resume();
}

bool Routine::ReadyForFixedStep(long fixedStep) const {
  if (Done()) return false;
  const Wait& w = handle_.promise().wait;
  // Released by the first fixed step that begins after the wait did.
  return w.kind == WaitKind::FixedStep && w.sinceFrame != fixedStep;
}

// Call once per frame, since each call on a timed wait subtracts from it. With 0.05 s begun in
// frame 10 and 0.02 s frames, frame 10 is skipped, 11 and 12 leave 0.03 and 0.01, and 13 releases
// it.
bool Routine::ReadyAfterFrame(float deltaTime, float unscaledDeltaTime, long frame) {
  if (Done()) return false;
  Wait& w = handle_.promise().wait;
  // A wait begun in this frame starts counting with the next one.
  if (w.sinceFrame == frame && w.kind != WaitKind::None) return false;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    case WaitKind::FixedStep: return false;
    case WaitKind::Until: return w.condition && w.condition();
    case WaitKind::Seconds: w.remaining -= deltaTime; return w.remaining <= 0;
    case WaitKind::SecondsRealtime: w.remaining -= unscaledDeltaTime; return w.remaining <= 0;
  }
  return false;
}

}  // namespace engine
