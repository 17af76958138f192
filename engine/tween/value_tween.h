#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/tween/tweener.h"

namespace engine {

// A tween of any value reached through a getter and a setter, so that it can drive what this
// folder knows nothing of (a widget's anchored position, a group's alpha, a sound's volume).
// The start value is read when the tween starts, after its delay, so a value changed while the
// tween waits is animated from where it is then. Integer values are rounded to the nearest
// whole number, which keeps a counter on whole numbers and lands it exactly on the end value.
template <class T>
class ValueTween : public Tweener {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTween(std::shared_ptr<LifeToken> target, Getter get, Setter set, T end, double duration)
      : Tweener(std::move(target)), get_(std::move(get)), set_(std::move(set)), end_(end) {
    SetContentDuration(duration > 0 ? duration : 0);
  }

 protected:
  void BeginContent() override { start_ = get_(); }
  void RenderContent(double contentTime) override { Apply(EasedAt(contentTime)); }
  void RestartContent() override { Apply(0.0f); }

 private:
  void Apply(float eased) { set_(Interpolate(start_, end_, eased)); }

  static T Interpolate(T from, T to, float eased) {
    if constexpr (std::is_integral_v<T>)
      return static_cast<T>(std::lround(from + (to - from) * static_cast<double>(eased)));
    else
      return from + (to - from) * eased;
  }

  Getter get_;
  Setter set_;
  T start_{};
  T end_;
};

}  // namespace engine
