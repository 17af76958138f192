#pragma once
#include "engine/core/component.h"

// A hole in the board that can receive a bolt. Child 1 of its node is the padlock shown while it
// is locked, child 2 the badge of a hole that opens after a rewarded video.
class BoardHole : public engine::Component {
 public:
  bool Locked = false;
  bool Reward = false;

  void Awake() override;
  // True when a plank or a bolt overlaps the hole, so no bolt can go in.
  bool checkIfCollidingWithBars() const;
  void Unlock();
  void RewardHole();

  static constexpr float kCoverRadius = 0.4f;

 private:
  void CompleteMethod();
  int collisionLayer = 0;
};
