/*
 * Supplies one circle around the node's origin to the base collider, and has it rebuilt whenever
 * the radius is set.
 */
#include "engine/physics/circle_collider2d.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

std::vector<ColliderShape> CircleCollider2D::LocalShapes() const { return {ColliderShape::Circle({0, 0}, radius_)}; }

}  // namespace engine
