#include "engine/ui/event_system.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine {

EventSystem* EventSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<EventSystem>() : nullptr;
}

void EventSystem::BeginFrame() {
  for (Canvas* canvas : Canvas::InDrawOrder()) canvas->UpdateLayout();
  const InputSystem* input = Engine::Current().GetSystem<InputSystem>();
  if (!input) return;
  // The input system takes at most one edge of the primary pointer per frame.
  if (input->PrimaryDown()) Press(input->PointerPosition());
  if (input->PrimaryUp()) Release(input->PointerPosition());
}

bool EventSystem::IsPointerOverGameObject() const { return !RaycastAll(Input::MousePosition()).empty(); }

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
  Touch touch;
  return Input::FindTouch(fingerId, touch) && !RaycastAll(touch.position).empty();
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screen) const {
  std::vector<Graphic*> hits;
  RaycastAll(screen, hits);
  return hits;
}

void EventSystem::RaycastAll(Vec2 screen, std::vector<Graphic*>& hits) const {
  hits.clear();
  const auto canvases = Canvas::InDrawOrder();
  // Canvases come bottom first while each one appends its own hits top first, so walking them
  // backwards keeps the whole list top first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) (*it)->Raycast(screen, hits);
}

void EventSystem::SetSelected(Selectable* selectable) {
  Ref<Selectable> previous = selected_;
  if (previous.Get() == selectable) return;
  selected_ = selectable;
  // Either handler may destroy widgets, so each is reached through a reference checked after.
  Ref<Selectable> next(selectable);
  if (previous) previous->OnDeselect();
  // OnDeselect may have selected something else; then selected_ no longer equals next, and
  // OnSelect would reach a widget that is not the selection.
  if (next && selected_ == next) next->OnSelect();
}

Selectable* EventSystem::WidgetUnder(Vec2 screen) const {
  const auto hits = RaycastAll(screen);
  if (hits.empty()) return nullptr;
  for (const Node* n = hits.front()->GetNode(); n; n = n->Parent()) {
    for (const auto& c : n->Components()) {
      auto* widget = dynamic_cast<Selectable*>(c.get());
      // The nearest active widget decides alone: if it is not interactable, the press is not
      // passed on to a widget further up.
      if (widget && widget->IsActiveAndEnabled()) return widget->IsInteractable() ? widget : nullptr;
    }
  }
  return nullptr;
}

void EventSystem::Press(Vec2 screen) {
  Ref<Selectable> target(WidgetUnder(screen));
  // No widget under the pointer means null here, which deselects the previous one. The handlers
  // may also destroy the target, so it is tested only afterwards.
  SetSelected(target);
  if (!target) return;
  pressed_ = target;
  target->SetPressed(true);
}

void EventSystem::Release(Vec2 screen) {
  Ref<Selectable> pressed = pressed_;
  pressed_.Reset();
  if (!pressed) return;
  pressed->SetPressed(false);
  if (pressed->AcceptsPointer() && WidgetUnder(screen) == pressed.Get()) pressed->OnPointerClick();
}

}  // namespace engine
