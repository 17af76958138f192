#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/native_body.h"
#include "engine/physics/native_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/trigger_listener.h"

namespace engine {
namespace {

// The nodes told about a collider's trigger contact: its own node and, when it belongs to a body
// on another node, that node too.
std::vector<Ref<Node>> ReceiversOf(const Collider2D& collider) {
  std::vector<Ref<Node>> out{collider.GetNode()};
  if (Node* body = collider.BodyNode(); body != collider.GetNode()) out.emplace_back(body);
  return out;
}

// Tells the live listeners on `self`'s side that it touched `other`. Each call may destroy
// anything, so every reference is checked again before use.
void Deliver(const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
  if (!self || !other) return;
  for (const Ref<Node>& node : ReceiversOf(*self)) {
    if (!node || node->IsBeingDestroyed()) continue;
    // Gathered before any call, because a callback may add or remove components and so upset a
    // walk over the node's own list.
    std::vector<Ref<Component>> listeners;
    for (auto& c : node->Components())
      if (dynamic_cast<TriggerListener*>(c.get())) listeners.emplace_back(c.get());
    for (const Ref<Component>& c : listeners) {
      if (!other) return;
      // Checked just before the call, since an earlier listener may have disabled or destroyed
      // this one.
      if (c && c->IsActiveAndEnabled()) dynamic_cast<TriggerListener*>(c.Get())->OnTriggerEnter2D(*other);
    }
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld() : PhysicsWorld(Settings{}) {}

// The native world keeps a reference to matrix_, so matrix_ must stay declared before native_:
// built earlier, destroyed later.
PhysicsWorld::PhysicsWorld(Settings settings)
    : settings_(settings), native_(std::make_unique<NativeWorld>(settings.gravity, matrix_)) {
  native_->World().SetContinuousPhysics(settings.continuousCollision);
  native_->World().SetAllowSleeping(settings.sleepingAllowed);
}

// Defined here because unique_ptr needs the complete NativeWorld type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (auto* world = engine.GetSystem<PhysicsWorld>()) return *world;
  return engine.AddSystem<PhysicsWorld>();
}

PhysicsWorld& PhysicsWorld::Current() { return Of(Engine::Current()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
  settings_.gravity = gravity;
  native_->World().SetGravity(b2Vec2(gravity.x, gravity.y));
  // The solver skips sleeping bodies, so without this they would stay at rest under the new
  // gravity.
  for (b2Body* b = native_->World().GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsWorld::FixedStep(float dt) {
  RefilterChangedLayers();
  UpdateSleepRules();
  native_->World().Step(dt, settings_.velocityIterations, settings_.positionIterations);
  libraryStepMilliseconds_ += native_->World().GetProfile().step;
  WritePosesBack();
  RetirePassedBodies();
  DeliverTriggerContacts();
}

bool PhysicsWorld::AtRest(float maxSpeed, float maxTurn) const {
  for (const b2Body* b = native_->World().GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() == b2_staticBody || !b->IsEnabled() || !b->IsAwake()) continue;
    const b2Vec2 v = b->GetLinearVelocity();
    if (v.Length() > maxSpeed || std::fabs(b->GetAngularVelocity()) * (180.0f / b2_pi) > maxTurn) return false;
  }
  return true;
}

void PhysicsWorld::RetirePassedBodies() {
  // RetireIfPassed must leave the body in the world, as the loop reads its next pointer
  // afterwards.
  for (b2Body* b = native_->World().GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() != b2_dynamicBody) continue;
    if (Rigidbody2D* owner = NativeBody::Of(*b)->Owner()) owner->RetireIfPassed();
  }
}

void PhysicsWorld::UpdateSleepRules() {
  for (b2Body* b = native_->World().GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() != b2_dynamicBody) continue;
    if (Rigidbody2D* owner = NativeBody::Of(*b)->Owner()) owner->UpdateSleepRule();
  }
}

void PhysicsWorld::RefilterChangedLayers() {
  // Nodes change layer without telling anyone; a changed layer must reach the filter.
  for (Collider2D* c : colliders_) {
    if (c->filteredLayer_ == c->Layer()) continue;
    c->filteredLayer_ = c->Layer();
    c->native_->Refilter(*c);
    PlacementChanged();
  }
}

void PhysicsWorld::WritePosesBack() {
  // Sleeping bodies too: a body that fell asleep in this step still moved in it.
  for (b2Body* b = native_->World().GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() == b2_staticBody) continue;
    Rigidbody2D* owner = NativeBody::Of(*b)->Owner();
    if (owner && !owner->IsRetired()) owner->WritePoseToNode();
  }
}

void PhysicsWorld::DeliverTriggerContacts() {
  const auto contacts = native_->TakeTriggerContacts();
  delivering_ = true;
  for (const auto& contact : contacts) {
    Deliver(contact.a, contact.b);
    Deliver(contact.b, contact.a);
  }
  // Cleared first, so that an action calling RunWhenUnlocked again runs at once instead of being
  // queued.
  delivering_ = false;
  RunDeferred();
}

void PhysicsWorld::RunWhenUnlocked(Component& owner, std::function<void()> action) {
  if (delivering_) {
    deferred_.push_back({&owner, std::move(action)});
  } else {
    action();
  }
}

void PhysicsWorld::RunDeferred() {
  auto due = std::move(deferred_);
  deferred_.clear();
  for (auto& d : due)
    if (d.owner) d.action();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  // An unchanged setting stops here, so it wakes nothing.
  if (!matrix_.SetIgnore(a, b, ignore)) return;
  // Existing contacts between the two layers are dropped (or new ones found) at the next step.
  for (Collider2D* c : colliders_)
    if (c->filteredLayer_ == a || c->filteredLayer_ == b) c->native_->Refilter(*c);
}

std::vector<Collider2D*> PhysicsWorld::CollidersAt(Vec2 point, int layerMask) const {
  return native_->CollidersAt(point, layerMask);
}

std::vector<Collider2D*> PhysicsWorld::CollidersOverlapping(Vec2 centre, float radius, int layerMask) const {
  return native_->CollidersOverlapping(centre, radius, layerMask);
}

int PhysicsWorld::BodyCount() const { return native_->World().GetBodyCount(); }

int PhysicsWorld::FixtureCount() const { return native_->FixtureCount(); }

void PhysicsWorld::Register(Collider2D& collider) { colliders_.push_back(&collider); }

// The list holds raw pointers, so a collider must leave it before it is destroyed. The rest keep
// their order, and an unlisted collider changes nothing.
void PhysicsWorld::Unregister(Collider2D& collider) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
}

}  // namespace engine
