#pragma once
#include "engine/physics/collider2d.h"

namespace engine {

// A rectangle centred on the node (plus the offset), turning with it.
class BoxCollider2D : public CloneableComponent<BoxCollider2D, Collider2D> {
 public:
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  std::vector<ColliderShape> LocalShapes() const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
