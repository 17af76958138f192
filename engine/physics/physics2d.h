#pragma once
#include <vector>

#include "engine/core/math_types.h"
#include "engine/physics/raycast_hit2d.h"

namespace engine {

class Camera;
class Collider2D;

// Static access to the current engine's physics world: the layer collision matrix, gravity and
// the queries. Queries see triggers too, and see node moves at once, without waiting for a step.
class Physics2D {
 public:
  static constexpr int kAllLayers = -1;

  // Takes effect at the next step, for existing contacts too; kept across scene loads.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  static Vec2 Gravity();
  static void SetGravity(Vec2 gravity);

  // A collider on a layer of `layerMask` that overlaps the circle (the earliest made), or null.
  static Collider2D* OverlapCircle(Vec2 centre, float radius, int layerMask = kAllLayers);
  // Every such collider, once each, in creation order.
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, int layerMask = kAllLayers);

  // Every collider under a screen point, as a ray from the orthographic board camera (looking
  // along +z) meets them: colliders in front of the camera, nearest first (smaller node z), then
  // in creation order.
  static std::vector<RaycastHit2D> GetRayIntersectionAll(const Camera& camera, Vec2 screenPoint,
                                                         int layerMask = kAllLayers);
};

}  // namespace engine
