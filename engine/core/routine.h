#pragma once
#include <coroutine>
#include <functional>

namespace engine {

// What a timed sequence waits for between its steps. The constructors let WaitForSeconds(1.5f)
// be written as well as WaitForSeconds{1.5f}: clang before 16 has no aggregate initialisation
// from parentheses.
struct WaitForSeconds {
  constexpr explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
struct WaitForSecondsRealtime {
  constexpr explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
struct WaitForFixedUpdate {};
struct WaitForNextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

// A multi-step routine written as a C++20 coroutine returning Routine, e.g.
//   Routine Win() { CloseScreens(); co_await WaitForSeconds{1.5f}; ShowPreview(); }
// and started with Component::StartCoroutine. Waits count scaled game time unless realtime.
class Routine {
 public:
  enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, FixedStep, Until };
  struct Wait {
    WaitKind kind = WaitKind::None;
    double remaining = 0;
    long sinceFrame = 0;  // frame (or fixed step) in which the wait began
    std::function<bool()> condition;
  };

  struct promise_type {
    Wait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(WaitForFixedUpdate);
    std::suspend_always await_transform(WaitForNextFrame);
    std::suspend_always await_transform(WaitUntil w);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Done() const { return !handle_ || handle_.done(); }
  // Runs the next step now.
  void Resume();
  // Whether the current wait is over, counting this frame's clocks; a fixed-step wait is
  // released by the fixed step instead.
  bool ReadyAfterFrame(float deltaTime, float unscaledDeltaTime, long frame);
  bool ReadyForFixedStep(long fixedStep) const;

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
