#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

// A hole in the board that can receive a bolt. Child 1 of its node is the padlock shown while it
// is locked, child 2 the badge of a hole that opens after a rewarded video; a "Glow" child is
// made the first time the hole is lit.
class BoardHole : public engine::Component {
 public:
  bool Locked = false;
  bool Reward = false;

  void Awake() override;
  // True when a plank or a bolt overlaps the hole, so no bolt can go in.
  bool checkIfCollidingWithBars() const;
  // Whether the hole rule would take a lifted bolt here now: free, not locked, no video badge.
  bool AcceptsBolt() const;
  // The answer to a tap the hole rule refuses: a locked bolt over the hole or the hole's own
  // padlock wiggles, or the planks covering it flash; and the refusal clip plays.
  void ShowRefusal();
  // The soft light of a free place while a bolt is lifted, at this strength (0 hides it).
  void SetGlow(float strength);
  void Unlock();
  void RewardHole();

  static constexpr float kCoverRadius = 0.4f;

 private:
  void CompleteMethod();
  // The light made earlier (looked up by name only the first time), or none.
  engine::Node* ExistingGlow();
  engine::Node* GlowNode();
  int collisionLayer = 0;
  // The light once made, so that a lift's every frame does not look it up by name again.
  engine::Ref<engine::Node> glow_;
  engine::Ref<engine::SpriteRenderer> light_;
  bool glowSought_ = false;
};
