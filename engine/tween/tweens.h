#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/math_types.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_tween.h"

namespace engine {

class AudioSource;
class CanvasGroup;
class Graphic;
class Image;
class Node;
class RectTransform;

// Starts tweens and stops them by target. Each helper animates one value of its target from
// where the value stands when the tween starts (after its delay) to `end` over `duration`
// seconds, and ties the tween to that target: Kill(target) reaches it and the target's death
// ends it quietly. The tween plays at once, from the TweenSystem of the current engine:
//   Tweens::Scale(panel, 1.0f, 0.35f).SetEase(Ease::OutBack).SetDelay(0.1f).SetUpdate(true)
//       .OnComplete([] { ... });
// A null target gives an empty handle: nothing plays and every setter is ignored.
class Tweens {
 public:
  static Tween Scale(Node* node, Vec3 end, float duration);
  // The same scale on all three axes.
  static Tween Scale(Node* node, float end, float duration);
  // World position.
  static Tween Move(Node* node, Vec3 end, float duration);
  static Tween LocalMove(Node* node, Vec3 end, float duration);
  // A UI node's anchored position.
  static Tween AnchorPos(RectTransform* rect, Vec2 end, float duration);
  // Group alpha, a graphic's colour alpha, a sound's volume.
  static Tween Fade(CanvasGroup* group, float end, float duration);
  static Tween Fade(Graphic* graphic, float end, float duration);
  static Tween Fade(AudioSource* source, float end, float duration);
  // A filled image's fill amount; an end beyond [0, 1] is taken as the nearer bound, so the bar is
  // full (or empty) exactly when the tween ends.
  static Tween Fill(Image* image, float end, float duration);

  // A value that lives nowhere but in `onValue`, called on every frame of the tween; the integer
  // form shows whole numbers only (rounded to the nearest) and ends exactly on `to`. Tie such a
  // tween with SetTarget to the object its callback touches.
  static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
  static Tween Value(int from, int to, float duration, std::function<void(int)> onValue);

  // Any value of `target` reached through `get` and `set`.
  template <class T>
  static Tween To(const Object* target, std::function<T()> get, std::function<void(std::type_identity_t<T>)> set, T end,
                  float duration) {
    if (!target) return {};
    auto tween = std::make_shared<ValueTween<T>>(target->Life(), std::move(get), std::move(set), end, duration);
    Play(tween);
    return Tween(std::move(tween));
  }

  // An empty sequence, playing from now on: whatever is placed in it plays at its place.
  static engine::Sequence Sequence();

  // Stops every tween and sequence tied to `target` where it stands, or with `complete` first
  // jumps each to its end and calls its OnComplete. A tween placed in a sequence belongs to the
  // sequence: kill the sequence (or give the sequence the target) to stop it.
  static void Kill(const Object* target, bool complete = false);
  static bool IsTweening(const Object* target);

 private:
  static void Play(std::shared_ptr<Playable> playable);
};

}  // namespace engine
