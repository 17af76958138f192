#pragma once
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math_types.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {

class Graphic;
class Selectable;

// Routes the primary pointer to the UI. Add it after the InputSystem: in BeginFrame it lays out
// the canvases, then a press goes to the top-most raycast-target graphic under the pointer and
// from there to the nearest widget (Selectable) on it or above it; a click fires when the
// release lands on the same widget (so a press dragged off a button cancels it). A press stops
// at the top graphic even when its widget is not interactable: what is drawn over the board
// keeps the board from taking the tap.
//
// Game code that handles presses itself asks IsPointerOverGameObject() and leaves presses over
// the UI alone.
class EventSystem : public EngineSystem {
 public:
  // The event system of the current engine, or none.
  static EventSystem* Current();

  void BeginFrame() override;

  // Whether the primary pointer (mouse or first finger) is over a raycast-target graphic.
  bool IsPointerOverGameObject() const;
  // The same for one finger; false when that finger is not on the screen.
  bool IsPointerOverGameObject(int fingerId) const;
  // Every raycast-target graphic under a screen point, top first, across all canvases.
  std::vector<Graphic*> RaycastAll(Vec2 screen) const;
  // Top first into `hits`, which is cleared first.
  void RaycastAll(Vec2 screen, std::vector<Graphic*>& hits) const;

  // The widget last pressed (an input field keeps it while focused), or none.
  Selectable* CurrentSelected() const { return selected_; }
  void SetSelected(Selectable* selectable);

 private:
  Selectable* WidgetUnder(Vec2 screen) const;
  void Press(Vec2 screen);
  void Release(Vec2 screen);

  Ref<Selectable> pressed_;
  Ref<Selectable> selected_;
};

}  // namespace engine
