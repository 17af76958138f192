#include "data/input_util.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"  // event_system.h needs it complete

std::vector<engine::Graphic*>& InputUtil::Hits() { return engine::EngineState::Current<Shared>().hits; }

bool InputUtil::CheckMouseOnUI() { return isOnUI || IsPointerOverUIElement(); }

bool InputUtil::IsPointerOverUIElement() {
  const engine::EventSystem* events = engine::EventSystem::Current();
  if (!events) return false;
  const int touches = engine::Input::TouchCount();
  if (touches == 0) return events->IsPointerOverGameObject();
  for (int i = 0; i < touches; ++i)
    if (events->IsPointerOverGameObject(engine::Input::GetTouch(i).fingerId)) return true;
  events->RaycastAll(engine::Input::MousePosition(), Hits());
  return !Hits().empty();
}

bool InputUtil::IsPointerOverUIElement(const engine::Canvas* canvas, engine::Vec2 screenPosition) {
  if (isOnUI) return true;
  if (!engine::EventSystem::Current() || !canvas) return false;
  Hits().clear();
  canvas->Raycast(screenPosition, Hits());
  return !Hits().empty();
}
