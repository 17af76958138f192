#pragma once
#include "engine/core/component.h"
#include "engine/core/math_types.h"

// Makes the HUD countdown urgent near its end: through the last ten seconds it turns red, pulses
// and ticks each second that passes, all from the same moment so the three read as one warning
// with time enough left to act on it. It only reads the level controller's
// clock. Sits on the countdown label's node.
class CountdownUrgency : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

  static constexpr float kRedSeconds = 10.0f;
  static constexpr int kTickSeconds = 10;
  static constexpr float kPulseScale = 0.12f;
  static constexpr const char* kTickClip = "Audio/Tick";
  static constexpr unsigned kUrgentColour = 0xff4a3d;

 private:
  void Show(float remaining, bool running);
  void TickOnNewSecond(float remaining);

  engine::Color calm_;
  int lastWholeSecond_ = -1;
};
