#pragma once
#include <functional>

#include "engine/tween/playable_handle.h"
#include "engine/tween/tween_sequence.h"

namespace engine {

// A handle to a sequence, as returned by Tweens::Sequence(). Place tweens right after creating
// them; from then on the sequence decides when they play and on which clock:
//   Tweens::Sequence().Append(Tweens::Scale(toast, 1.0f, 0.25f).SetEase(Ease::OutBack))
//       .AppendInterval(1.0f).AppendCallback([] { ... }).SetUpdate(true);
class Sequence : public PlayableHandle<Sequence, TweenSequence> {
 public:
  using PlayableHandle::PlayableHandle;

  template <class D, class C>
  Sequence& Append(const PlayableHandle<D, C>& item) {
    return Apply([&](TweenSequence& s) { s.Append(item.Core()); });
  }
  template <class D, class C>
  Sequence& Join(const PlayableHandle<D, C>& item) {
    return Apply([&](TweenSequence& s) { s.Join(item.Core()); });
  }
  template <class D, class C>
  Sequence& Insert(float time, const PlayableHandle<D, C>& item) {
    return Apply([&](TweenSequence& s) { s.Insert(time, item.Core()); });
  }
  Sequence& AppendInterval(float seconds) {
    return Apply([&](TweenSequence& s) { s.AppendInterval(seconds); });
  }
  Sequence& AppendCallback(std::function<void()> callback) {
    return Apply([&](TweenSequence& s) { s.AppendCallback(std::move(callback)); });
  }
};

}  // namespace engine
