#pragma once
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/state_field.h"

namespace engine {
class Canvas;
class Graphic;
}  // namespace engine

// Whether the pointer or a finger is over the interface: some raycast-target widget lies under it.
class InputUtil {
  struct Shared {
    bool isOnUI = false;
    std::vector<engine::Graphic*> hits;
  };

 public:
  // Reports the pointer as over the interface without looking (for the pointer test and the
  // canvas test; the plain element test still looks).
  static inline engine::StateField<Shared, bool, &Shared::isOnUI> isOnUI;

  static bool CheckMouseOnUI();
  // The mouse, or every finger on the screen in order, then the pointer position across all
  // canvases. False with no event system.
  static bool IsPointerOverUIElement();
  // The one canvas's widgets under `screenPosition`; false for no canvas.
  static bool IsPointerOverUIElement(const engine::Canvas* canvas, engine::Vec2 screenPosition);

 private:
  // Reused by every hit test, so the tests are not re-entrant.
  static std::vector<engine::Graphic*>& Hits();
};
