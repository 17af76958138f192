#include "engine/physics/rigidbody2d.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/native_body.h"
#include "engine/physics/native_world.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

constexpr float kRadToDeg = 180.0f / kPi;

// How many distinct static bodies the body's solid contacts are touching.
int StaticSupports(const b2Body& body) {
  // The count stops at 8, the size of this array, so a supportsToSleep above that keeps sleep
  // forbidden.
  const b2Body* seen[8] = {};
  int count = 0;
  for (const b2ContactEdge* e = body.GetContactList(); e && count < 8; e = e->next) {
    const b2Contact* c = e->contact;
    // Box2D lists a contact as soon as two bounding boxes overlap, so being in the list does not
    // yet mean touching. Sensors hold nothing up and are passed over.
    if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    if (e->other->GetType() != b2_staticBody) continue;
    // Each pair of fixtures has its own contact, so a body resting on one static body with two of
    // its pieces still counts 1.
    if (std::find(seen, seen + count, e->other) == seen + count) seen[count++] = e->other;
  }
  return count;
}

}  // namespace

// Only the settings are copied. The copy has no native body until its own OnEnable, and its
// velocities are the last stored ones, not those the source is moving at.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other) : CloneableComponent(other), settings_(other.settings_) {}

Rigidbody2D::Rigidbody2D() = default;

// Defined here, where NativeBody is a complete type, because unique_ptr needs that to delete it.
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() {
  Node* node = GetNode();
  native_ = std::make_unique<NativeBody>(PhysicsWorld::Current().Native().World(), this, settings_.type,
                                         node->Position().xy(), node->EulerAngles().z * kDegToRad);
  ApplySettings();
  // Colliders that entered the world before this body (or on a body further up) now belong to it.
  const auto colliders = PhysicsWorld::Current().Colliders();
  for (Collider2D* c : colliders) c->Reattach();
  // Box2D recomputes the mass as fixtures with density are added, so a chosen mass has to go in
  // after the colliders.
  ApplyMass();
}

// Moving native_ out first makes IsSimulated false while the colliders reattach. The native body
// is destroyed when `leaving` goes out of scope, after the loop.
void Rigidbody2D::OnDisable() {
  // Keep the body alive while its colliders move elsewhere, but out of their reach.
  std::unique_ptr<NativeBody> leaving = std::move(native_);
  const b2Body& body = leaving->Body();
  // Saved so that enabling again resumes the motion. The pose needs no saving, since OnEnable
  // reads it from the node.
  settings_.linearVelocity = {body.GetLinearVelocity().x, body.GetLinearVelocity().y};
  settings_.angularVelocity = body.GetAngularVelocity() * kRadToDeg;
  const auto colliders = PhysicsWorld::Current().Colliders();
  for (Collider2D* c : colliders)
    if (c->host_ == this) c->Reattach();
}

void Rigidbody2D::ApplySettings() {
  b2Body& body = native_->Body();
  body.SetGravityScale(settings_.gravityScale);
  body.SetAngularDamping(settings_.angularDamping);
  body.SetSleepingAllowed(settings_.sleepingAllowed);
  body.SetBullet(settings_.bullet);
  body.SetLinearVelocity(b2Vec2(settings_.linearVelocity.x, settings_.linearVelocity.y));
  body.SetAngularVelocity(settings_.angularVelocity * kDegToRad);
}

void Rigidbody2D::ApplyMass() {
  // A mass of 0 or less leaves the one derived from the colliders in place.
  if (!native_ || settings_.mass <= 0 || settings_.type != BodyType::Dynamic) return;
  b2Body& body = native_->Body();
  b2MassData data;
  body.GetMassData(&data);
  // Same shape, other density: the rotational inertia scales with the mass.
  data.I = data.mass > 0 ? data.I * settings_.mass / data.mass : 0.0f;
  // Overwritten only after the inertia has been scaled by the old mass: mass 2 with inertia 3, set
  // to mass 4, gets inertia 6.
  data.mass = settings_.mass;
  body.SetMassData(&data);
}

void Rigidbody2D::SetBodyType(BodyType type) {
  settings_.type = type;
  if (!native_) return;
  native_->SetType(type);
  // Box2D resets the mass data when the type changes, so a chosen mass must be applied again.
  ApplyMass();
}

float Rigidbody2D::Mass() const { return native_ ? native_->Body().GetMass() : settings_.mass; }

void Rigidbody2D::SetMass(float kilograms) {
  settings_.mass = kilograms;
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  settings_.gravityScale = scale;
  if (!native_) return;
  native_->Body().SetGravityScale(scale);
  // A sleeping body is not integrated, so without this the new gravity would not act until
  // something else woke it.
  native_->Body().SetAwake(true);
}

void Rigidbody2D::SetAngularDamping(float damping) {
  settings_.angularDamping = damping;
  if (native_) native_->Body().SetAngularDamping(damping);
}

Vec2 Rigidbody2D::LinearVelocity() const {
  if (!native_) return settings_.linearVelocity;
  const b2Vec2 v = native_->Body().GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetLinearVelocity(Vec2 velocity) {
  settings_.linearVelocity = velocity;
  if (native_) native_->Body().SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::AngularVelocity() const {
  return native_ ? native_->Body().GetAngularVelocity() * kRadToDeg : settings_.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  settings_.angularVelocity = degreesPerSecond;
  if (native_) native_->Body().SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
  settings_.sleepingAllowed = allowed;
  if (native_) native_->Body().SetSleepingAllowed(allowed);
}

void Rigidbody2D::UpdateSleepRule() {
  if (!native_) return;
  b2Body& body = native_->Body();
  // A teleport, a new fixture or a change of gravity wakes bodies; a retired one goes straight
  // back to sleep before the step can move it.
  if (settings_.retired) {
    if (body.IsAwake()) body.SetAwake(false);
    return;
  }
  if (settings_.supportsToSleep <= 0) return;
  // With supportsToSleep at 2, a body touching one static body may not sleep, and one touching two
  // may, unless sleepingAllowed is off, which wins either way.
  const bool allowed = settings_.sleepingAllowed && StaticSupports(body) >= settings_.supportsToSleep;
  // Allowing again must not wake it; forbidding wakes it, which is what a lost support needs.
  if (allowed != body.IsSleepingAllowed()) body.SetSleepingAllowed(allowed);
}

void Rigidbody2D::RetireBelow(float y) {
  settings_.retiresBelow = true;
  settings_.retireLine = y;
}

void Rigidbody2D::RetireIfPassed() {
  // Retiring happens once: the flag set below stops later calls here and makes UpdateSleepRule
  // keep the body asleep.
  if (!native_ || settings_.retired || !settings_.retiresBelow) return;
  if (!native_->IsWhollyBelow(settings_.retireLine)) return;
  settings_.retired = true;
  native_->Retire();
}

void Rigidbody2D::SetBullet(bool bullet) {
  settings_.bullet = bullet;
  if (native_) native_->Body().SetBullet(bullet);
}

void Rigidbody2D::WakeUp() {
  if (native_) native_->Body().SetAwake(true);
}

bool Rigidbody2D::IsAwake() const { return native_ && native_->Body().IsAwake(); }

Vec2 Rigidbody2D::Position() const {
  if (!native_) return GetNode()->Position().xy();
  const b2Vec2 p = native_->Body().GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
  // The native angle keeps counting past a full turn, so a simulated body can report more than 360
  // degrees.
  return native_ ? native_->Body().GetAngle() * kRadToDeg : GetNode()->EulerAngles().z;
}

void Rigidbody2D::OnNodeMoved() {
  // Box2D refuses to move a body while its world is locked in a step. FollowNode tests native_
  // again and reads the node's pose when it runs, so it does not depend on the state at this call.
  if (native_) PhysicsWorld::Current().RunWhenUnlocked(*this, [this] { FollowNode(); });
}

void Rigidbody2D::FollowNode() {
  if (native_ && native_->MoveTo(GetNode()->Position().xy(), GetNode()->EulerAngles().z * kDegToRad))
    PhysicsWorld::Current().PlacementChanged();
}

void Rigidbody2D::WritePoseToNode() {
  const b2Body& body = native_->Body();
  const Vec3 old = GetNode()->Position();
  // The simulation is flat, so the node's own z is put back unchanged.
  GetNode()->SetWorldPoseQuietly({body.GetPosition().x, body.GetPosition().y, old.z}, body.GetAngle() * kRadToDeg);
}

}  // namespace engine
