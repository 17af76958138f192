#pragma once
#include "engine/core/component.h"

// Makes the guide hand tap towards its target over and over, on the unscaled clock so that it
// keeps moving while a tool freezes the board.
class GuidePointer : public engine::Component {
 public:
  void Update() override;

  static constexpr float kTapsPerSecond = 1.4f;
  static constexpr float kLift = 0.35f;  // world units the fingertip rises between taps
};
