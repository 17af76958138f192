#pragma once
#include "engine/tween/playable_handle.h"
#include "engine/tween/tweener.h"

namespace engine {

// A handle to one value tween, as returned by the Tweens helpers:
//   Tweens::Scale(panel, 1.0f, 0.35f).SetEase(Ease::OutBack).SetUpdate(true).OnComplete(...);
class Tween : public PlayableHandle<Tween, Tweener> {
 public:
  using PlayableHandle::PlayableHandle;

  // Ease::kDefault (OutQuad) unless set.
  Tween& SetEase(Ease::Kind ease) {
    return Apply([&](Tweener& t) { t.SetEase(ease); });
  }
};

}  // namespace engine
