#pragma once
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/playable.h"

namespace engine {

// A playable that animates one value from where it stands to an end value along an ease. The
// value type lives in ValueTween; this is the part the Tween handle can reach without it.
class Tweener : public Playable {
 public:
  using Playable::Playable;

  void SetEase(Ease::Kind ease) { ease_ = ease; }

 protected:
  // The eased share of the way at `contentTime`; a zero-length tween is at its end at once.
  float EasedAt(double contentTime) const;

 private:
  Ease::Kind ease_ = Ease::kDefault;
};

}  // namespace engine
