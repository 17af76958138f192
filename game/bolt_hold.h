#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/object.h"

namespace engine {
class Collider2D;
class Node;
}  // namespace engine

// Which planks a bolt holds: the ones it passes through, that is, those with a fastening point
// where the bolt sits. The bolt's collider touches only these planks, so a plank that has lost
// its last bolt falls past every other bolt head instead of coming to rest on one, and a plank
// swinging on one bolt never hooks on another. The set is worked out when the level is built and
// again whenever the bolt has moved, from where the planks are at that moment: a bolt put into a
// board hole under an empty hole of a plank starts holding that plank at once.
class BoltHold : public engine::Component {
 public:
  // The contact filter of a bolt's collider: planks only while held, everything else always.
  static bool Filter(const engine::Collider2D& self, const engine::Collider2D& other);

  bool Holds(const engine::Node& plank) const;
  // Works the set out again from where the bolt and the planks are now.
  void Refresh();
  // At the moment of the move, not when a plank first comes near the bolt's new place: a plank
  // swinging past later must not be caught.
  void OnNodeMoved() override;
  void OnDestroy() override;

  // Goes up whenever any bolt's set is worked out again or a bolt's hold goes, so that what is
  // derived from the holds (whether any plank is still held) is worked out again only then.
  static unsigned long long ChangeCount();

  // A fastening point this near the bolt has the bolt inside its hole.
  static constexpr float kHoldRadius = 0.435f;

 private:
  bool MovedSinceRefresh() const;

  std::vector<engine::Ref<engine::Node>> held_;
  engine::Vec2 heldAt_;
};
