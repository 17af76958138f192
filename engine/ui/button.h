#pragma once
#include "engine/core/component.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A push button: its listeners run when a press and release both land on it while it is
// interactable.
class Button : public CloneableComponent<Button, Selectable> {
 public:
  UiEvent<> onClick;

  void OnPointerClick() override;
};

}  // namespace engine
