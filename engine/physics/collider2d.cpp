#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/native_body.h"
#include "engine/physics/native_world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_validator.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace {

// Node transforms round differently along different paths; a placement that moved less than
// this has not moved, so that moving a body does not rebuild (and re-trigger) its colliders.
constexpr float kPlacementTolerance = 1e-4f;

uint64_t NextCreationOrder() {
  static uint64_t next = 0;
  return ++next;
}

Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Near(float a, float b) { return std::abs(a - b) < kPlacementTolerance; }

// An empty result means the shape can be used; otherwise it is the reason for the warning in
// BuildFixtures.
std::string ShapeProblem(const ColliderShape& shape) {
  if (shape.kind == ColliderShape::Kind::Polygon) return PolygonValidator::Problem(shape.points);
  return shape.radius > PolygonValidator::kMinEdge ? std::string() : "a circle too small";
}

}  // namespace

Collider2D::Collider2D() : creationOrder_(NextCreationOrder()) {}

// The attachment is deliberately not copied: the copy starts outside the world, with its own
// creation order, and attaches when it is enabled.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      trigger_(other.trigger_),
      friction_(other.friction_),
      offset_(other.offset_),
      contactFilter_(other.contactFilter_),
      creationOrder_(NextCreationOrder()) {}

Collider2D::~Collider2D() { Detach(); }

void Collider2D::SetTrigger(bool trigger) {
  trigger_ = trigger;
  // New fixtures rather than a flipped flag, so that contacts start over as trigger contacts.
  Rebuild();
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  if (native_) native_->UpdateFriction(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  Rebuild();
}

void Collider2D::SetContactFilter(ContactFilter filter) {
  contactFilter_ = std::move(filter);
  Refilter();
}

void Collider2D::Refilter() {
  if (native_) native_->Refilter(*this);
}

void Collider2D::ShapeChanged() { Rebuild(); }

Collider2D::Box Collider2D::Bounds() const { return native_ ? native_->BoundsOf(*this) : Box{}; }

int Collider2D::Layer() const { return GetNode()->Layer(); }

const std::string& Collider2D::Tag() const { return GetNode()->Tag(); }

Node* Collider2D::BodyNode() const { return host_ ? host_->GetNode() : GetNode(); }

void Collider2D::OnEnable() { Attach(); }

void Collider2D::OnDisable() { Detach(); }

void Collider2D::OnNodeMoved() {
  // The world chooses when FollowNode runs, which is why FollowNode checks native_ again.
  if (native_) PhysicsWorld::Current().RunWhenUnlocked(*this, [this] { FollowNode(); });
}

// The search starts at the collider's own node and passes over bodies that are not simulated, so
// one further up can still carry the shapes.
Rigidbody2D* Collider2D::NearestBody() const {
  for (Node* n = GetNode(); n; n = n->Parent())
    if (Rigidbody2D* body = n->GetComponent<Rigidbody2D>(); body && body->IsSimulated()) return body;
  return nullptr;
}

bool Collider2D::Placement::Matches(const Placement& other) const {
  return Near(position.x, other.position.x) && Near(position.y, other.position.y) && Near(rotation, other.rotation) &&
         Near(scale.x, other.scale.x) && Near(scale.y, other.scale.y);
}

Collider2D::Placement Collider2D::CurrentPlacement() const {
  const Node* host = BodyNode();
  const Node* node = GetNode();
  const float hostAngle = host->EulerAngles().z;
  // With the host at (2, 0) turned 90 degrees and the node at (2, 1), the difference (0, 1) turns
  // back to (1, 0). A node that moves rigidly with its host therefore keeps its placement.
  return {Rotate(node->Position().xy() - host->Position().xy(), -hostAngle), node->EulerAngles().z - hostAngle,
          node->LossyScale()};
}

ColliderShape Collider2D::ToBodyFrame(const ColliderShape& local) const {
  const Node* host = BodyNode();
  const Vec2 origin = host->Position().xy();
  const float angle = host->EulerAngles().z;
  auto toBody = [&](Vec2 p) {
    // The offset is added before the transform, so it scales and turns with the node. Only the
    // host's position and angle are undone afterwards; scale stays baked into the points.
    const Vec3 world = GetNode()->TransformPoint({p.x + offset_.x, p.y + offset_.y, 0});
    return Rotate(world.xy() - origin, -angle);
  };
  if (local.kind == ColliderShape::Kind::Circle) {
    const Vec3 scale = GetNode()->LossyScale();
    // A circle cannot become an ellipse, so the larger axis counts, mirrored or not: radius 0.5
    // under scale (2, -3) gives 1.5.
    return ColliderShape::Circle(toBody(local.centre), local.radius * std::max(std::abs(scale.x), std::abs(scale.y)));
  }
  std::vector<Vec2> points;
  points.reserve(local.points.size());
  for (Vec2 p : local.points) points.push_back(toBody(p));
  return ColliderShape::Polygon(std::move(points));
}

void Collider2D::Attach() {
  PhysicsWorld& world = PhysicsWorld::Current();
  host_ = NearestBody();
  if (host_) {
    native_ = host_->native_.get();
  } else {
    const Node* node = GetNode();
    ownBody_ = std::make_unique<NativeBody>(world.Native().World(), nullptr, Rigidbody2D::BodyType::Static,
                                            node->Position().xy(), node->EulerAngles().z * kDegToRad);
    native_ = ownBody_.get();
  }
  world.Register(*this);
  BuildFixtures();
}

void Collider2D::Detach() {
  if (!native_) return;
  native_->RemoveFixtures(*this);
  PhysicsWorld::Current().PlacementChanged();
  Rigidbody2D* formerHost = host_;
  ownBody_.reset();
  native_ = nullptr;
  host_ = nullptr;
  PhysicsWorld::Current().Unregister(*this);
  // Removing fixtures resets the body's mass to what its shapes weigh.
  if (formerHost) formerHost->ApplyMass();
}

void Collider2D::Reattach() {
  // With a static body of its own host_ is null, which equals NearestBody() as long as no
  // simulated body appears above.
  if (!native_ || NearestBody() == host_) return;
  Detach();
  if (!GetNode()->IsBeingDestroyed()) Attach();
}

void Collider2D::BuildFixtures() {
  PhysicsWorld::Current().PlacementChanged();
  placement_ = CurrentPlacement();
  filteredLayer_ = Layer();
  for (const ColliderShape& local : LocalShapes()) {
    const ColliderShape shape = ToBodyFrame(local);
    if (const std::string problem = ShapeProblem(shape); !problem.empty()) {
      Log::Warning("A collider shape on " + GetNode()->Path() + " is left out: " + problem);
      continue;
    }
    native_->AddFixture(*this, shape);
  }
  if (host_) host_->ApplyMass();
}

void Collider2D::Rebuild() {
  if (!native_) return;
  native_->RemoveFixtures(*this);
  BuildFixtures();
}

void Collider2D::FollowNode() {
  if (!native_) return;
  const Node* node = GetNode();
  if (ownBody_ && ownBody_->MoveTo(node->Position().xy(), node->EulerAngles().z * kDegToRad))
    PhysicsWorld::Current().PlacementChanged();
  if (!CurrentPlacement().Matches(placement_)) Rebuild();
}

}  // namespace engine
