#pragma once
#include "engine/physics/collider2d.h"

namespace engine {

// A circle centred on the node (plus the offset). Under an uneven scale it takes the larger axis.
class CircleCollider2D : public CloneableComponent<CircleCollider2D, Collider2D> {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  std::vector<ColliderShape> LocalShapes() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
