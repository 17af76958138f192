#pragma once
#include "engine/physics/collider2d.h"

namespace engine {

// A shape made of convex pieces (3 to 8 points each) in the node's frame: one collider for
// contacts, triggers and queries, however many pieces touch.
class CompoundCollider2D : public CloneableComponent<CompoundCollider2D, Collider2D> {
 public:
  const std::vector<std::vector<Vec2>>& Pieces() const { return pieces_; }
  void SetPieces(std::vector<std::vector<Vec2>> pieces);

 protected:
  std::vector<ColliderShape> LocalShapes() const override;

 private:
  std::vector<std::vector<Vec2>> pieces_;
};

}  // namespace engine
