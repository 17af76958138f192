#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/object.h"
#include "engine/tween/playable.h"

namespace engine {

// What every tween handle offers, whatever it animates. Setters return the handle so that a
// tween is configured in one statement where it is started. Copies of a handle share one tween;
// an empty handle (default-constructed) is never active and ignores Kill.
template <class Derived, class CoreType>
class PlayableHandle {
 public:
  PlayableHandle() = default;
  explicit PlayableHandle(std::shared_ptr<CoreType> core) : core_(std::move(core)) {}

  // Waits this long (on the tween's clock) before starting; the start value is read then.
  Derived& SetDelay(float seconds) {
    return Apply([&](CoreType& c) { c.SetDelay(seconds); });
  }
  // `count` passes in all, Playable::kEndless (-1) for no end.
  Derived& SetLoops(int count, LoopType type = LoopType::Restart) {
    return Apply([&](CoreType& c) { c.SetLoops(count, type); });
  }
  // true: runs on the unscaled clock, so it plays on while the game's time scale is 0.
  Derived& SetUpdate(bool unscaled) {
    return Apply([&](CoreType& c) { c.SetUnscaled(unscaled); });
  }
  // Ties the tween to `target`: Tweens::Kill(target) reaches it, and the target's death stops it
  // without a callback. The Tweens helpers tie each tween to what it animates; give one to a
  // tween whose callbacks touch an object that may die first.
  Derived& SetTarget(const Object* target) {
    return Apply([&](CoreType& c) { c.SetTarget(target); });
  }
  // Called after every frame in which the tween moved, the last one included.
  Derived& OnUpdate(std::function<void()> callback) {
    return Apply([&](CoreType& c) { c.SetOnUpdate(std::move(callback)); });
  }
  // Called once when the tween reaches its end (or is killed with complete = true).
  Derived& OnComplete(std::function<void()> callback) {
    return Apply([&](CoreType& c) { c.SetOnComplete(std::move(callback)); });
  }

  // Stops where it stands, without OnComplete; with `complete`, jumps to the end and calls it.
  void Kill(bool complete = false) {
    if (core_) core_->Kill(complete);
  }
  // Still playing or waiting: neither completed, killed nor orphaned by its target's death.
  bool IsActive() const { return core_ && core_->IsActive(); }

  const std::shared_ptr<CoreType>& Core() const { return core_; }

 protected:
  template <class Change>
  Derived& Apply(Change change) {
    if (core_) change(*core_);
    return static_cast<Derived&>(*this);
  }

  std::shared_ptr<CoreType> core_;
};

}  // namespace engine
