#pragma once
#include "engine/core/component.h"

// Hides the HUD while one of the level controller's screens is open. A dialog's dimmed backdrop
// is see-through, and a countdown or a tool button showing between a dialog's pieces reads as
// part of the dialog. Sits on the HUD's node, which must carry a CanvasGroup; it changes only
// the group's alpha.
class HudVeil : public engine::Component {
 public:
  void Update() override;

  static constexpr float kFadeSeconds = 0.15f;
};
