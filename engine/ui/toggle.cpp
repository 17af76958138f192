/*
 * Keeps the on/off value and the graphic in step: SetIsOnWithoutNotify stores and shows the value,
 * and SetIsOn adds the notification.
 */
#include "engine/ui/toggle.h"

#include "engine/core/node.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  // Listeners run after the value is stored, so IsOn already gives them the new one.
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::OnPointerClick() {
  if (AcceptsPointer()) SetIsOn(!isOn_);
}

void Toggle::RemapCopiedReferences() {
  Selectable::RemapCopiedReferences();
  graphic = MapFromOriginal(graphic.Get());
}

void Toggle::ShowGraphic() {
  if (Node* g = graphic.Get()) g->SetActive(isOn_);
}

}  // namespace engine
