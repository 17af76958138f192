#include "engine/physics/native_body.h"

#include <cmath>

#include "engine/physics/collider2d.h"

namespace engine {
namespace {

b2BodyType ToNative(Rigidbody2D::BodyType type) {
  switch (type) {
    case Rigidbody2D::BodyType::Dynamic: return b2_dynamicBody;
    case Rigidbody2D::BodyType::Kinematic: return b2_kinematicBody;
    case Rigidbody2D::BodyType::Static: return b2_staticBody;
  }
  return b2_staticBody;
}

// Positions closer than this count as the same place, so that a write-back read again is no move.
constexpr float kSamePlace = 1e-6f;

// Wakes every body but `self` whose fixtures' bounds overlap the queried box.
class WakeQuery : public b2QueryCallback {
 public:
  explicit WakeQuery(const b2Body* self) : self_(self) {}
  bool ReportFixture(b2Fixture* fixture) override {
    if (fixture->GetBody() != self_) fixture->GetBody()->SetAwake(true);
    return true;
  }

 private:
  const b2Body* self_;
};

}  // namespace

NativeBody::NativeBody(b2World& world, Rigidbody2D* owner, Rigidbody2D::BodyType type, Vec2 position, float radians)
    : world_(world), owner_(owner) {
  b2BodyDef def;
  def.type = ToNative(type);
  def.position.Set(position.x, position.y);
  def.angle = radians;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world_.CreateBody(&def);
}

NativeBody::~NativeBody() {
  WakeTouching();
  world_.DestroyBody(body_);
}

void NativeBody::SetType(Rigidbody2D::BodyType type) { body_->SetType(ToNative(type)); }

void NativeBody::AddFixture(Collider2D& collider, const ColliderShape& shape) {
  b2FixtureDef def;
  def.density = 1.0f;
  def.friction = collider.Friction();
  def.isSensor = collider.IsTrigger();
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  b2CircleShape circle;
  b2PolygonShape polygon;
  if (shape.kind == ColliderShape::Kind::Circle) {
    circle.m_p.Set(shape.centre.x, shape.centre.y);
    circle.m_radius = shape.radius;
    def.shape = &circle;
  } else {
    b2Vec2 points[b2_maxPolygonVertices];
    for (size_t i = 0; i < shape.points.size(); ++i) points[i].Set(shape.points[i].x, shape.points[i].y);
    polygon.Set(points, static_cast<int32>(shape.points.size()));
    def.shape = &polygon;
  }
  body_->CreateFixture(&def);
  body_->SetAwake(true);
}

template <class Visit>
void NativeBody::ForEachFixtureOf(const Collider2D& collider, Visit visit) {
  for (b2Fixture* f = body_->GetFixtureList(); f;) {
    b2Fixture* next = f->GetNext();  // `visit` may destroy f
    if (ColliderOf(*f) == &collider) visit(f);
    f = next;
  }
}

void NativeBody::RemoveFixtures(const Collider2D& collider) {
  ForEachFixtureOf(collider, [&](b2Fixture* f) {
    WakeTouching(f);
    body_->DestroyFixture(f);
  });
  body_->SetAwake(true);
}

void NativeBody::UpdateFriction(const Collider2D& collider) {
  ForEachFixtureOf(collider, [&](b2Fixture* f) { f->SetFriction(collider.Friction()); });
  // Friction is mixed into contacts when they begin; let existing ones start over.
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) e->contact->ResetFriction();
  body_->SetAwake(true);
}

void NativeBody::Refilter(const Collider2D& collider) {
  ForEachFixtureOf(collider, [](b2Fixture* f) { f->Refilter(); });
  WakeTouching();
  body_->SetAwake(true);
}

bool NativeBody::MoveTo(Vec2 position, float radians) {
  const b2Vec2 target(position.x, position.y);
  if (b2DistanceSquared(target, body_->GetPosition()) < kSamePlace * kSamePlace &&
      std::abs(radians - body_->GetAngle()) < kSamePlace)
    return false;
  WakeTouching();
  body_->SetTransform(target, radians);
  body_->SetAwake(true);
  WakeOverlapping();
  // Contact filters may answer differently at the new place: existing contacts are asked again
  // and the pairs at the new place are asked afresh at the next step.
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
  return true;
}

void NativeBody::WakeTouching(const b2Fixture* only) {
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    const b2Contact* c = e->contact;
    if (!only || c->GetFixtureA() == only || c->GetFixtureB() == only) e->other->SetAwake(true);
  }
}

void NativeBody::WakeOverlapping() {
  WakeQuery query(body_);
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) world_.QueryAABB(&query, f->GetAABB(child));
}

Collider2D::Box NativeBody::BoundsOf(const Collider2D& collider) {
  b2AABB box;
  box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
  box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
  ForEachFixtureOf(collider, [&](b2Fixture* f) {
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) box.Combine(box, f->GetAABB(child));
  });
  if (box.lowerBound.x > box.upperBound.x) return {};
  return {{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
}

bool NativeBody::IsWhollyBelow(float y) const {
  const b2Fixture* first = body_->GetFixtureList();
  if (!first) return false;
  for (const b2Fixture* f = first; f; f = f->GetNext())
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
      if (f->GetAABB(child).upperBound.y >= y) return false;
  return true;
}

void NativeBody::Retire() {
  // Refiltering asks the filter about the body's contacts again and lets the broad phase look for
  // its pairs afresh (all refused); neither moves anything in the broad phase's tree.
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
  body_->SetAwake(false);
}

bool NativeBody::IsRetired(b2Body& body) {
  const Rigidbody2D* owner = Of(body)->Owner();
  return owner && owner->IsRetired();
}

NativeBody* NativeBody::Of(b2Body& body) { return reinterpret_cast<NativeBody*>(body.GetUserData().pointer); }

Collider2D* NativeBody::ColliderOf(b2Fixture& fixture) {
  return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

}  // namespace engine
