#pragma once
#include "engine/core/component.h"

// A screw that holds planks on the board. The player picks it up and puts it into another hole;
// child 1 of its node is the padlock shown while it is locked.
class Bolt : public engine::Component {
 public:
  bool Locked = false;

  void Awake() override;
  void Select();
  void Deselect();
  void Unlock();

  static constexpr float kSelectedTilt = 35.0f;

 private:
  void RemoveWithScrewTool();
  void MoveGuideToFirstFreeHole();
};
