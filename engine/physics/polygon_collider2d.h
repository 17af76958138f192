#pragma once
#include "engine/physics/collider2d.h"

namespace engine {

// One convex polygon of 3 to 8 points in the node's frame. A polygon the physics library would
// refuse is left out of the world with a log line.
class PolygonCollider2D : public CloneableComponent<PolygonCollider2D, Collider2D> {
 public:
  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  std::vector<ColliderShape> LocalShapes() const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
