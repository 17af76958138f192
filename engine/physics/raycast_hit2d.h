#pragma once
#include "engine/core/math_types.h"

namespace engine {

class Collider2D;
class Node;

// One collider met by a query. Valid until the scene changes; keep a Ref to hold on to it.
struct RaycastHit2D {
  Node* node = nullptr;  // the node of the collider's rigid body, or its own node when it has none
  Collider2D* collider = nullptr;
  Vec2 point;
  float distance = 0;  // along the ray, from the camera
};

}  // namespace engine
