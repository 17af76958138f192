#pragma once
// Engine-internal: includes the physics library, so only engine/physics sources may include it.
#include <box2d/box2d.h>

#include "engine/core/math_types.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

class Collider2D;

// One body in the physics library's world, owned by a Rigidbody2D or by a collider that has no
// body above it. Destroying it removes the body and its fixtures.
class NativeBody {
 public:
  NativeBody(b2World& world, Rigidbody2D* owner, Rigidbody2D::BodyType type, Vec2 position, float radians);
  ~NativeBody();
  NativeBody(const NativeBody&) = delete;
  NativeBody& operator=(const NativeBody&) = delete;

  b2Body& Body() { return *body_; }
  Rigidbody2D* Owner() const { return owner_; }
  void SetType(Rigidbody2D::BodyType type);

  // `shape` is in the body's frame.
  void AddFixture(Collider2D& collider, const ColliderShape& shape);
  void RemoveFixtures(const Collider2D& collider);
  void UpdateFriction(const Collider2D& collider);
  // Asks the collision filter about the collider's fixtures again and wakes the body.
  void Refilter(const Collider2D& collider);
  // A teleport. A sleeping body does not notice a static one moving into or out of it, so the
  // bodies touching it before and those overlapping it after are woken; its fixtures' pairs are
  // put to the contact filters again.
  // Answers whether the body moved: a move within rounding of where it is does nothing.
  bool MoveTo(Vec2 position, float radians);

  // The box around the collider's fixtures here (all zero without any).
  Collider2D::Box BoundsOf(const Collider2D& collider);
  // Whether every fixture's bounds lie below `y` (a body without fixtures is nowhere).
  bool IsWhollyBelow(float y) const;
  // Leaves the body's broad-phase entries where they are, drops its contacts at the next step
  // (the contact filter refuses a retired body) and puts it to sleep.
  void Retire();
  // Whether the body belongs to a retired Rigidbody2D.
  static bool IsRetired(b2Body& body);

  static NativeBody* Of(b2Body& body);
  static Collider2D* ColliderOf(b2Fixture& fixture);

 private:
  template <class Visit>
  void ForEachFixtureOf(const Collider2D& collider, Visit visit);
  void WakeTouching(const b2Fixture* only = nullptr);
  void WakeOverlapping();

  b2World& world_;
  b2Body* body_;
  Rigidbody2D* owner_;
};

}  // namespace engine
