/*
 * Holds one polygon, hands it over as a single shape, and calls ShapeChanged after its points are
 * replaced.
 */
#include "engine/physics/polygon_collider2d.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

std::vector<ColliderShape> PolygonCollider2D::LocalShapes() const { return {ColliderShape::Polygon(points_)}; }

}  // namespace engine
