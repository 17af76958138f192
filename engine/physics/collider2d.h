#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/physics/collider_shape.h"

namespace engine {

class NativeBody;
class Rigidbody2D;

// The base of every 2D collider. A collider is part of the nearest simulated Rigidbody2D on its
// node or above it; without one it is fixed in place on a static body of its own that follows its
// node. It takes its node's layer (for the collision matrix and queries) and tag. It is in the
// world while active and enabled.
class Collider2D : public Component {
 public:
  Collider2D();
  Collider2D(const Collider2D& other);
  ~Collider2D() override;

  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  // Decides whether this collider (`self`) touches another whose layers collide. It is asked when
  // the two first meet and again whenever either body is moved by its node or Refilter() is
  // called, so its answer may depend on where things are at those moments. Both colliders'
  // filters must agree; without a filter every pair the layers allow touches. A filter is copied
  // with its collider, so it should reach state through `self` rather than capture it.
  using ContactFilter = std::function<bool(const Collider2D& self, const Collider2D& other)>;
  void SetContactFilter(ContactFilter filter);
  bool AcceptsContactWith(const Collider2D& other) const { return !contactFilter_ || contactFilter_(*this, other); }
  // Asks the filters about this collider's pairs again, from the next step on.
  void Refilter();

  // Shifts the shapes in the node's own frame.
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  int Layer() const;
  const std::string& Tag() const;
  Rigidbody2D* AttachedRigidbody() const { return host_; }
  // The node of the attached body, or the collider's own node.
  Node* BodyNode() const;
  bool IsInWorld() const { return native_ != nullptr; }
  // The box around its shapes in world units, while it is in the world (before: all zero).
  struct Box {
    Vec2 lower;
    Vec2 upper;
  };
  Box Bounds() const;
  // Rises with each collider made; breaks ties in query order.
  uint64_t CreationOrder() const { return creationOrder_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnNodeMoved() override;

 protected:
  // The shapes in the node's own frame, before the offset.
  virtual std::vector<ColliderShape> LocalShapes() const = 0;
  // Subclasses call this when their geometry changes.
  void ShapeChanged();

 private:
  friend class Rigidbody2D;
  friend class PhysicsWorld;
  friend class NativeWorld;

  // Where the node sits in the frame of the body that carries the shapes.
  struct Placement {
    Vec2 position;
    float rotation = 0;
    Vec3 scale;
    // Equal up to rounding.
    bool Matches(const Placement& other) const;
  };

  Rigidbody2D* NearestBody() const;
  Placement CurrentPlacement() const;
  ColliderShape ToBodyFrame(const ColliderShape& local) const;
  void Attach();
  void Detach();
  void Reattach();
  void BuildFixtures();
  void Rebuild();
  void FollowNode();

  bool trigger_ = false;
  float friction_ = 0.4f;
  Vec2 offset_;
  ContactFilter contactFilter_;
  uint64_t creationOrder_;
  Rigidbody2D* host_ = nullptr;   // the body the shapes belong to; null with a body of its own
  NativeBody* native_ = nullptr;  // the body carrying the shapes while in the world
  std::unique_ptr<NativeBody> ownBody_;
  Placement placement_;
  int filteredLayer_ = 0;  // the layer the collision filter last saw
};

}  // namespace engine
