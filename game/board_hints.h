#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/object.h"

namespace engine {
class Node;
}

class Bolt;
class BoardHole;

// What the board tells the player without being asked: while a bolt is lifted every hole the
// hole rule would take it to glows softly, and once the board has come to rest with no unlocked
// bolt that has anywhere to go, the restart button pulses and a toast says so once; a bolt that
// holds more than one plank wears a ring. It changes
// no state of the game: it only reads the pieces and lights pictures.
class BoardHints : public engine::Component {
 public:
  // Wired by the scene layout.
  engine::Ref<engine::Node> restartButton;

  void Start() override;
  void Update() override;

  bool DeadEndShown() const { return deadEnd_; }

  static constexpr float kCheckSeconds = 0.25f;
  // Below these speeds a plank counts as at rest.
  static constexpr float kRestSpeed = 0.05f;
  static constexpr float kRestTurn = 3.0f;  // degrees per second
  static constexpr float kPulsesPerSecond = 1.4f;
  static constexpr const char* kDeadEndTip = "No moves left! Use a tool or restart.";

 private:
  void UpdateGlow();
  void CheckDeadEnd();
  bool BoardAtRest() const;
  bool AnyMoveLeft() const;
  void SetPulse(bool on);
  void MarkSharedBolts();
  static int PlanksHeldAt(engine::Vec2 at);

  std::vector<engine::Ref<BoardHole>> holes_;
  std::vector<engine::Ref<Bolt>> bolts_;
  float sinceCheck_ = 0;
  bool glowing_ = false;
  bool deadEnd_ = false;
  bool told_ = false;
};
