/*
 * Supplies a rectangle to the base collider as one four-cornered polygon, and has it rebuilt
 * whenever the size is set.
 */
#include "engine/physics/box_collider2d.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

std::vector<ColliderShape> BoxCollider2D::LocalShapes() const {
  const float x = size_.x * 0.5f, y = size_.y * 0.5f;
  return {ColliderShape::Polygon({{-x, -y}, {x, -y}, {x, y}, {-x, y}})};
}

}  // namespace engine
