#pragma once
#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace engine {
class Node;
}

// A screw that holds planks on the board. The player picks it up and puts it into another hole;
// child 1 of its node is the padlock shown while it is locked.
class Bolt : public engine::Component {
 public:
  bool Locked = false;

  void Awake() override;
  void Select();
  void Deselect();
  void Unlock();
  // The answer to a tap the rules refuse on this bolt: the refusal clip and a Wiggle.
  void ShowRefusal();
  // The padlock shakes while the bolt is locked, the head otherwise (a lifted bolt that has
  // nowhere to go). The picture only.
  void Wiggle();
  // A ring round the head while the bolt holds more than one plank, so a shared bolt is seen as
  // one before it is moved. The picture only.
  void ShowSharedRing(bool shown);
  // Ends every bolt's motion at once: a new tap never waits for one.
  static void FinishMotions();

  static constexpr float kSelectedTilt = 35.0f;

 private:
  void RemoveWithScrewTool();
  engine::Node* Head() const;
  void MoveGuideToFirstFreeHole();

  // Where the bolt was picked up, so that putting it down elsewhere can show the flight.
  engine::Vec3 liftedFrom_;
};
