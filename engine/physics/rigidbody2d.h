#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace engine {

class NativeBody;

// A rigid body simulated by the physics world. Its node's pose is the body's pose: setting the
// node's world position or rotation moves the body, and after each physics step the body writes
// its pose back to the node. The colliders of the node and of descendants without a body of
// their own are its shapes. It is simulated while active and enabled.
class Rigidbody2D : public CloneableComponent<Rigidbody2D> {
 public:
  enum class BodyType { Dynamic, Kinematic, Static };

  Rigidbody2D();
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  BodyType GetBodyType() const { return settings_.type; }
  void SetBodyType(BodyType type);
  // Until set, the mass follows the colliders' area at unit density.
  float Mass() const;
  void SetMass(float kilograms);
  float GravityScale() const { return settings_.gravityScale; }
  void SetGravityScale(float scale);
  float AngularDamping() const { return settings_.angularDamping; }
  void SetAngularDamping(float damping);
  Vec2 LinearVelocity() const;
  void SetLinearVelocity(Vec2 velocity);
  float AngularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);
  bool IsSleepingAllowed() const { return settings_.sleepingAllowed; }
  void SetSleepingAllowed(bool allowed);
  // While set above 0, the body may sleep only while it rests against at least this many static
  // bodies: one held at a single point can still pivot about it, and the solver lets it doze off
  // a few degrees before it has swung to rest.
  int SupportsToSleep() const { return settings_.supportsToSleep; }
  void SetSupportsToSleep(int count) { settings_.supportsToSleep = count; }
  // Continuous collision against other moving bodies too, for fast movers.
  bool IsBullet() const { return settings_.bullet; }
  void SetBullet(bool bullet);
  void WakeUp();
  bool IsAwake() const;
  // Once its shapes are wholly below `y` (looked at after each step), the body stops being
  // simulated for good: it stays where it is, touches nothing and sleeps whatever wakes it. It
  // keeps its entry in the broad phase, since taking that out would reshape the tree in which
  // the other bodies' new contacts are found, and with it the order they are solved in.
  void RetireBelow(float y);
  bool IsRetired() const { return settings_.retired; }

  bool IsSimulated() const { return native_ != nullptr; }
  // The simulated pose (the node's pose while not simulated); rotation in degrees.
  Vec2 Position() const;
  float Rotation() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnNodeMoved() override;

 private:
  friend class Collider2D;
  friend class PhysicsWorld;

  struct Settings {
    BodyType type = BodyType::Dynamic;
    float mass = 0;  // 0: from the colliders
    float gravityScale = 1;
    float angularDamping = 0;
    Vec2 linearVelocity;
    float angularVelocity = 0;  // degrees per second
    bool sleepingAllowed = true;
    int supportsToSleep = 0;
    bool bullet = false;
    bool retiresBelow = false;
    float retireLine = 0;
    bool retired = false;
  };

  void ApplySettings();
  void ApplyMass();
  void FollowNode();
  void WritePoseToNode();
  // Applies the support rule to the native body before a step, and keeps a retired one asleep.
  void UpdateSleepRule();
  // Retires the body if it has passed its line.
  void RetireIfPassed();

  Settings settings_;
  std::unique_ptr<NativeBody> native_;
};

}  // namespace engine
