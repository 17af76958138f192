#pragma once
#include <cstddef>
#include <memory>

#include "engine/core/object.h"

namespace engine {

class Node;
class Routine;

// A behaviour attached to a node. The engine calls the lifecycle hooks with their usual meaning:
// Awake once when the node is first active in the hierarchy (or at once if it already is),
// OnEnable/OnDisable whenever the component starts or stops being active and enabled, Start once
// before its first Update, Update/LateUpdate every frame, FixedUpdate every physics step,
// OnDestroy once when it is destroyed (only if it was awake).
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  ~Component() override;

  Node* GetNode() const { return node_; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return live_; }

  // Starts a timed sequence owned by this component; its first step runs inside this call.
  // The sequence dies with the component and when the node leaves the active hierarchy.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

  template <class T>
  T* GetComponent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Game code set this node's position, rotation or scale (not the physics write-back).
  virtual void OnNodeMoved() {}
  // The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool paused) {}

  // Copy for node instantiation; components that cannot be copied answer null and are left out.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

 private:
  friend class Node;
  friend class Engine;

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;        // OnEnable delivered and OnDisable not yet
  bool destroying_ = false;  // OnDestroy delivered or pending
  size_t registrySlot_ = static_cast<size_t>(-1);
};

// Gives a component a Clone() that copies it, for components whose fields are plain values.
template <class Derived, class Base = Component>
class CloneableComponent : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
