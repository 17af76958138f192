/*
 * Supplies each convex piece to the base collider as its own polygon, and has them all rebuilt
 * whenever the pieces are replaced.
 */
#include "engine/physics/compound_collider2d.h"

namespace engine {

void CompoundCollider2D::SetPieces(std::vector<std::vector<Vec2>> pieces) {
  pieces_ = std::move(pieces);
  ShapeChanged();
}

std::vector<ColliderShape> CompoundCollider2D::LocalShapes() const {
  std::vector<ColliderShape> out;
  out.reserve(pieces_.size());
  for (const auto& piece : pieces_) out.push_back(ColliderShape::Polygon(piece));
  return out;
}

}  // namespace engine
