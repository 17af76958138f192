/*
 * Derives a widget's tint from whether it may be used and whether it is pressed, and puts it on
 * the target graphic at each LateUpdate. A copied widget starts with the original's references;
 * Awake moves them over to the copy's own subtree and then forgets the original.
 */
#include "engine/ui/selectable.h"

#include <vector>

#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

Selectable::Selectable(const Selectable& other)
    : Component(other),
      interactable(other.interactable),
      colors(other.colors),
      targetGraphic(other.targetGraphic),
      originalNode_(other.GetNode()) {}

bool Selectable::IsInteractable() const {
  return interactable && (!GetNode() || CanvasGroup::AllowsInteraction(*GetNode()));
}

bool Selectable::AcceptsPointer() const { return IsActiveAndEnabled() && IsInteractable(); }

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

Color Selectable::StateColor() const {
  if (!IsInteractable()) return colors.disabledColor;
  return pressed_ ? colors.pressedColor : colors.normalColor;
}

void Selectable::Awake() {
  // The remap comes before the reset, because MapFromOriginal returns its target unchanged once
  // the original is gone.
  if (originalNode_) RemapCopiedReferences();
  originalNode_.Reset();
}

void Selectable::LateUpdate() {
  if (Graphic* g = TargetGraphic()) g->SetTint(StateColor());
}

void Selectable::OnDisable() {
  pressed_ = false;
  if (Graphic* g = TargetGraphic()) g->SetTint(StateColor());
}

Node* Selectable::MapFromOriginal(Node* target) const {
  const Node* original = originalNode_.Get();
  if (!target || !original || !GetNode() || (target != original && !target->IsDescendantOf(original))) return target;
  // The copy has the same shape as the original, so the same child indices lead to the match.
  std::vector<int> path;
  // The path is gathered from the target upwards and replayed backwards: for child 2 of the
  // original's child 0 it holds {2, 0}, and the copy is walked by 0, then 2.
  for (const Node* n = target; n != original; n = n->Parent()) path.push_back(n->SiblingIndex());
  Node* mapped = GetNode();
  for (auto it = path.rbegin(); it != path.rend() && mapped; ++it) mapped = mapped->GetChild(*it);
  return mapped;
}

void Selectable::RemapCopiedReferences() {
  if (Graphic* g = targetGraphic.Get()) {
    Node* mapped = MapFromOriginal(g->GetNode());
    targetGraphic = mapped ? mapped->GetComponent<Graphic>() : nullptr;
  }
}

}  // namespace engine
