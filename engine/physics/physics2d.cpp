/*
 * Forwards static physics calls to the current engine's world, looked up anew on each call, so no
 * state is kept here. The screen-point query adds work of its own: it finds the colliders at the
 * matching world point, then filters and orders them by depth.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"

namespace engine {

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Current().GetIgnoreLayerCollision(a, b); }

Vec2 Physics2D::Gravity() { return PhysicsWorld::Current().GetSettings().gravity; }

void Physics2D::SetGravity(Vec2 gravity) { PhysicsWorld::Current().SetGravity(gravity); }

Collider2D* Physics2D::OverlapCircle(Vec2 centre, float radius, int layerMask) {
  const auto all = OverlapCircleAll(centre, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 centre, float radius, int layerMask) {
  return PhysicsWorld::Current().CollidersOverlapping(centre, radius, layerMask);
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Camera& camera, Vec2 screenPoint, int layerMask) {
  const Vec3 origin = camera.ScreenToWorldPoint(screenPoint);
  std::vector<RaycastHit2D> hits;
  for (Collider2D* c : PhysicsWorld::Current().CollidersAt(origin.xy(), layerMask)) {
    // The simulation is flat, so depth comes from the collider's node. With origin.z at -10, a
    // node at z 2 gets depth 12, while one at z -11 gets -1 and is dropped as behind the camera.
    const float depth = c->GetNode()->Position().z - origin.z;
    if (depth >= 0) hits.push_back({c->BodyNode(), c, origin.xy(), depth});
  }
  // The colliders come in creation order, so a stable sort by depth keeps that order for ties.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace engine
