#pragma once
#include <string>

#include "engine/core/component.h"

// Gives the button on its node a click sound. Copies of a button keep the sound: each copy hooks
// itself up on its first frame.
class ButtonEffect : public engine::CloneableComponent<ButtonEffect> {
 public:
  std::string audioPath = "Audio/Button";

  void Start() override;
};
