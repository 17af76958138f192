#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick() {
  // Nothing of this button may be touched after the listeners: one of them may destroy it.
  if (AcceptsPointer()) onClick.Invoke();
}

}  // namespace engine
