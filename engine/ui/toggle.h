#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Node;

// An on/off switch. A click flips it; the graphic (a checkmark node) is active exactly while it
// is on. Listeners hear about real changes only.
class Toggle : public CloneableComponent<Toggle, Selectable> {
 public:
  UiEvent<bool> onValueChanged;
  Ref<Node> graphic;

  bool IsOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Awake() override;
  void OnPointerClick() override;

 protected:
  void RemapCopiedReferences() override;

 private:
  void ShowGraphic();

  bool isOn_ = true;
};

}  // namespace engine
