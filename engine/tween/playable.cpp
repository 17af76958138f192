#include "engine/tween/playable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void Playable::SetLoops(int count, LoopType type) {
  loops_ = count == kEndless ? kEndless : std::max(1, count);
  loopType_ = type;
}

double Playable::FullDuration() const {
  if (IsEndless()) return std::numeric_limits<double>::infinity();
  return delay_ + duration_ * std::max(loops_, 1);
}

// `position` is taken raw for the delay test: a sequence moves an item it has not reached yet to
// a negative position, which must not start it (and read its start value) early.
void Playable::MoveTo(double position) {
  if (IsHalted()) return;
  const double full = FullDuration();
  const double from = position_;
  const double to = full - position < kTimeSlack ? full : std::clamp(position, 0.0, full);
  if (!started_ && position < delay_ - kTimeSlack) {
    position_ = to;
    return;
  }
  if (started_ && to == from) return;
  position_ = to;
  if (!started_) {
    started_ = true;
    BeginContent();
  }
  CrossLoops(from, to);
  if (IsHalted() || !Notify(onUpdate_)) return;
  // A nested item that its sequence moves back from the end may reach the end, and complete, again.
  if (to < full) {
    completed_ = false;
  } else if (!completed_) {
    completed_ = true;
    Notify(onComplete_);
  }
}

void Playable::Rewind() {
  position_ = 0;
  completed_ = false;
  if (started_ && !IsHalted()) RestartContent();
}

void Playable::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete) Complete();
  killed_ = true;
}

Playable::LoopPoint Playable::PointAt(double position) const {
  if (duration_ <= 0) return {0, 0};
  const double local = std::max(0.0, position - delay_);
  const double passes = std::floor(local / duration_);
  if (!IsEndless() && passes >= loops_) return {loops_ - 1, duration_};
  return {static_cast<int>(passes), local - passes * duration_};
}

double Playable::ContentTime(LoopPoint point) const {
  const bool returning = loopType_ == LoopType::Yoyo && point.loop % 2 == 1;
  return returning ? duration_ - point.within : point.within;
}

// Each pass boundary on the way is rendered on its own, so a frame that spans the turn of a loop
// still shows the content reach its end (and a sequence passes every callback) before it turns.
void Playable::CrossLoops(double from, double to) {
  LoopPoint at = PointAt(from);
  const LoopPoint target = PointAt(to);
  while (at.loop != target.loop && !IsHalted()) {
    const bool forward = target.loop > at.loop;
    RenderContent(ContentTime({at.loop, forward ? duration_ : 0.0}));
    at.loop += forward ? 1 : -1;
    if (forward && loopType_ == LoopType::Restart && !IsHalted()) RestartContent();
  }
  if (!IsHalted()) RenderContent(ContentTime(target));
}

// The callback is copied first: it may replace itself (or this playable's other callbacks).
bool Playable::Notify(const std::function<void()>& callback) const {
  if (callback) {
    const std::function<void()> copy = callback;
    copy();
  }
  return !IsHalted();
}

// An endless playable ends with the pass it is in, so that completing it lands on a pass's end.
void Playable::Complete() {
  if (IsEndless()) loops_ = PointAt(position_).loop + 1;
  MoveTo(FullDuration());
}

}  // namespace engine
