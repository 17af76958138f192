#pragma once
#include "engine/core/component.h"

namespace engine {

// On a plain node under a canvas: keeps the node where the main camera shows the world's origin,
// one world unit to the screen pixels the camera gives it. World content placed under it (an
// effect built in world units) shows where the camera would show it, but is drawn in the
// canvas's order: over the screens that dim the board, not under them.
class WorldOverlay : public CloneableComponent<WorldOverlay> {
 public:
  void Awake() override { Align(); }
  void LateUpdate() override { Align(); }

  // Moves and scales the node to the main camera's view now; nothing without a camera.
  void Align();
};

}  // namespace engine
