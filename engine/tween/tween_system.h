#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/tween/playable.h"

namespace engine {

// Plays every tween and sequence once per frame, by the frame's scaled or unscaled time as each
// asks. The app (or a test) adds it to the engine; the Tweens helpers find it there.
//
// It runs in the engine's AfterUpdate step: after Update and the timed sequences, before
// LateUpdate, the end-of-frame destruction and drawing. So a tween started in Start, Update or a
// timed sequence takes its first step in the frame that started it, LateUpdate sees this frame's
// tweened values, and the frame is drawn with them. A tween of d seconds started that way at
// fixed frame time dt completes in the ceil(d / dt)-th frame, counting the starting one.
//
// Tweens play in the order they were started, so when two animate the same value the newer one
// has the last word. A tween started during this update (from a callback) plays from the next
// frame on, which keeps one frame's work bounded however callbacks chain.
class TweenSystem : public EngineSystem {
 public:
  // The current engine's system, or null when the app never added one.
  static TweenSystem* Current();

  void AfterUpdate() override;

  void Add(std::shared_ptr<Playable> playable);
  // Every tween and sequence that belongs to `target`.
  void Kill(const Object* target, bool complete);
  bool IsTweening(const Object* target) const;
  // Tweens and sequences still playing or waiting, not counting those placed in a sequence.
  size_t ActiveCount() const;

 private:
  std::vector<std::shared_ptr<Playable>> AllPlaying() const;

  std::vector<std::shared_ptr<Playable>> playing_;
  std::vector<std::shared_ptr<Playable>> incoming_;
  bool updating_ = false;
};

}  // namespace engine
