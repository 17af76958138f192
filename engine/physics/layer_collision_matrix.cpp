#include "engine/physics/layer_collision_matrix.h"

namespace engine {

LayerCollisionMatrix::LayerCollisionMatrix() { rows_.fill(~0u); }

bool LayerCollisionMatrix::Collides(int a, int b) const {
  if (!InRange(a) || !InRange(b)) return true;
  return (rows_[a] >> b) & 1u;
}

bool LayerCollisionMatrix::SetIgnore(int a, int b, bool ignore) {
  if (!InRange(a) || !InRange(b) || Collides(a, b) != ignore) return false;
  // Kept symmetric: the pair (a, b) is the pair (b, a).
  rows_[a] ^= 1u << b;
  if (a != b) rows_[b] ^= 1u << a;
  return true;
}

}  // namespace engine
