#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math_types.h"
#include "engine/core/object.h"
#include "engine/physics/layer_collision_matrix.h"

namespace engine {

class Collider2D;
class Component;
class Engine;
class NativeWorld;

// The 2D physics world of an engine, stepped at every fixed step. After each step the bodies
// write their poses to their nodes, and then the trigger contacts that began are delivered to
// the TriggerListener components of the nodes involved. Node moves asked for while those are
// being delivered reach the bodies once delivery is over. The layer collision matrix belongs to
// the world, so it outlives scene loads.
class PhysicsWorld : public EngineSystem {
 public:
  struct Settings {
    Vec2 gravity{0, -9.81f};
    bool continuousCollision = true;
    bool sleepingAllowed = true;
    int velocityIterations = 8;
    int positionIterations = 3;
  };

  PhysicsWorld();
  explicit PhysicsWorld(Settings settings);
  ~PhysicsWorld() override;

  // The engine's world, added to its systems on first use. Apps add it at start-up: a first use
  // from inside another system's callback would grow the system list while the engine walks it.
  static PhysicsWorld& Of(Engine& engine);
  static PhysicsWorld& Current();

  const Settings& GetSettings() const { return settings_; }
  void SetGravity(Vec2 gravity);

  void FixedStep(float dt) override;

  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const { return !matrix_.Collides(a, b); }

  // Colliders in the world on the layers of `layerMask`, each once, in creation order.
  std::vector<Collider2D*> CollidersAt(Vec2 point, int layerMask) const;
  std::vector<Collider2D*> CollidersOverlapping(Vec2 centre, float radius, int layerMask) const;

  // Whether nothing in the world moves: every body that is not static sleeps, is retired, or
  // moves slower than `maxSpeed` (units a second) and turns slower than `maxTurn` (degrees a
  // second). Sleep alone cannot say it: a body may be kept awake while it hangs at rest.
  bool AtRest(float maxSpeed, float maxTurn) const;

  int BodyCount() const;
  int FixtureCount() const;
  // The time the physics library's own steps took over this world's life, as its profile
  // reports each step, in milliseconds: what benchmarks weigh a frame's other work against.
  double LibraryStepMilliseconds() const { return libraryStepMilliseconds_; }
  // Goes up whenever what the queries see changes other than by a step: a collider enters or
  // leaves the world or changes shape, or game code puts a body somewhere. Between two readings
  // that agree, only bodies that were awake can have moved.
  unsigned long long PlacementVersion() const { return placementVersion_; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  struct Deferred {
    Ref<Component> owner;
    std::function<void()> action;
  };

  // Runs `action` now, or after the trigger delivery when called from within it (and not at all
  // if `owner` is gone by then).
  void RunWhenUnlocked(Component& owner, std::function<void()> action);
  NativeWorld& Native() { return *native_; }
  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  // Colliders in the world, in the order they entered it.
  const std::vector<Collider2D*>& Colliders() const { return colliders_; }

  void RefilterChangedLayers();
  void WritePosesBack();
  void UpdateSleepRules();
  void RetirePassedBodies();
  void DeliverTriggerContacts();
  void RunDeferred();
  void PlacementChanged() { ++placementVersion_; }

  Settings settings_;
  LayerCollisionMatrix matrix_;
  std::unique_ptr<NativeWorld> native_;
  std::vector<Collider2D*> colliders_;
  bool delivering_ = false;
  std::vector<Deferred> deferred_;
  double libraryStepMilliseconds_ = 0;
  unsigned long long placementVersion_ = 0;
};

}  // namespace engine
