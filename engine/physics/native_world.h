#pragma once
// Engine-internal: includes the physics library, so only engine/physics sources may include it.
#include <box2d/box2d.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/object.h"
#include "engine/physics/layer_collision_matrix.h"

namespace engine {

class Collider2D;

// The physics library's world with our collision filter (the layer matrix) and contact listener
// (trigger contacts, recorded for delivery after the step), and the shape queries.
class NativeWorld final : public b2ContactFilter, public b2ContactListener {
 public:
  // A trigger contact that began during a step, between two colliders.
  struct TriggerContact {
    Ref<Collider2D> a;
    Ref<Collider2D> b;
  };

  NativeWorld(Vec2 gravity, const LayerCollisionMatrix& matrix);

  b2World& World() { return world_; }
  std::vector<TriggerContact> TakeTriggerContacts();

  // Colliders on the layers of `layerMask` whose shapes contain the point or overlap the circle,
  // each once, in creation order.
  std::vector<Collider2D*> CollidersAt(Vec2 point, int layerMask);
  std::vector<Collider2D*> CollidersOverlapping(Vec2 centre, float radius, int layerMask);

  int FixtureCount();

 private:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  using ColliderPair = std::pair<const Collider2D*, const Collider2D*>;
  static ColliderPair PairOf(b2Contact& contact);
  template <class Test>
  std::vector<Collider2D*> Query(const b2AABB& box, int layerMask, Test test);

  b2World world_;
  const LayerCollisionMatrix& matrix_;
  // Touching fixture pairs per pair of colliders with a trigger among them: a collider made of
  // many pieces enters a trigger once.
  std::map<ColliderPair, int> triggerTouches_;
  std::vector<TriggerContact> began_;
};

}  // namespace engine
