#pragma once
#include <functional>
#include <memory>

#include "engine/core/object.h"

namespace engine {

// How a looping playable starts its next pass: from the beginning again, or back the way it came.
enum class LoopType { Restart, Yoyo };

// The timeline shared by single tweens and sequences: an optional delay, then `loops` passes over
// content that lasts `duration` seconds. Time is given as a position (seconds since the playable
// was started, delay included), so a sequence can place its children anywhere on its own
// timeline, in either direction, and a frame loop can simply move it forward by the frame time.
//
// A playable may belong to a target object; once that object dies the playable stops silently,
// with no callback, the next time it is moved. Callbacks may create, kill or complete any tween,
// this one included.
class Playable {
 public:
  static constexpr int kEndless = -1;
  // Frame times add up in floating point, so ten frames of 0.1 s fall a hair short of 1 s. A
  // boundary (the end, the end of a delay, a sequence's callback) this close counts as reached,
  // so that it is reached in the frame one counts on, never one frame late.
  static constexpr double kTimeSlack = 1e-5;

  explicit Playable(std::shared_ptr<LifeToken> target = nullptr) : target_(std::move(target)) {}
  virtual ~Playable() = default;
  Playable(const Playable&) = delete;
  Playable& operator=(const Playable&) = delete;

  void SetDelay(double seconds) { delay_ = seconds > 0 ? seconds : 0; }
  // `count` passes (kEndless for no end); fewer than one pass means one.
  void SetLoops(int count, LoopType type);
  void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
  void SetOnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }
  void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
  void SetTarget(const Object* target) { target_ = target ? target->Life() : nullptr; }

  bool IsUnscaled() const { return unscaled_; }
  // Delay plus every pass; infinite for endless loops.
  double FullDuration() const;
  bool IsEndless() const { return loops_ == kEndless && duration_ > 0; }
  // Neither completed nor killed, and its target (if any) still alive.
  bool IsActive() const { return !completed_ && !killed_ && !TargetGone(); }
  bool BelongsTo(const Object* target) const { return target && target_ && target_->target == target; }

  // A playable that joined a sequence is moved by that sequence only.
  bool IsNested() const { return nested_; }
  void MarkNested() { nested_ = true; }
  bool HasStarted() const { return position_ > 0 || started_; }

  void Advance(double seconds) { MoveTo(position_ + seconds); }
  // Renders the state at `position` (clamped to the timeline), firing the callbacks passed on the
  // way: OnComplete when the end is reached moving forward.
  void MoveTo(double position);
  // Back to before the start, showing the start state again, so a parent can replay it.
  void Rewind();
  // Stops where it stands; with `complete`, first jumps to the end (an endless playable to the
  // end of a forward pass) and fires OnComplete.
  void Kill(bool complete = false);

 protected:
  // The content at `contentTime` seconds into one pass (0 .. duration).
  virtual void RenderContent(double contentTime) = 0;
  // The first time the content is reached: a tween reads its start value here.
  virtual void BeginContent() {}
  // The content goes back to its start to be played again (a restarting loop or a rewind).
  virtual void RestartContent() = 0;

  void SetContentDuration(double seconds) { duration_ = seconds; }
  double ContentDuration() const { return duration_; }
  bool TargetGone() const { return target_ && !target_->target; }
  // Killed, or its target died: nothing more may be rendered or called back.
  bool IsHalted() const { return killed_ || TargetGone(); }

 private:
  struct LoopPoint {
    int loop;
    double within;  // seconds into that pass
  };

  LoopPoint PointAt(double position) const;
  double ContentTime(LoopPoint point) const;
  void CrossLoops(double from, double to);
  bool Notify(const std::function<void()>& callback) const;
  void Complete();

  std::shared_ptr<LifeToken> target_;
  double delay_ = 0;
  double duration_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  std::function<void()> onUpdate_;
  std::function<void()> onComplete_;
  double position_ = 0;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool nested_ = false;
};

}  // namespace engine
