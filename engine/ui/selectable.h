#pragma once
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/object.h"

namespace engine {

class EventSystem;
class Graphic;
class Node;

// The common part of the widgets the pointer operates (buttons, toggles, input fields): the
// interactable switch, the pressed state and the colour tint that shows them on a graphic.
class Selectable : public Component {
 public:
  struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool interactable = true;
  ColorBlock colors;
  // The graphic tinted by the state; none means the Graphic on this node.
  Ref<Graphic> targetGraphic;

  Selectable() = default;
  // A copy made with its node's subtree points at the matching nodes of the new subtree once
  // it wakes.
  Selectable(const Selectable& other);

  // interactable, and no canvas group above forbids interaction.
  bool IsInteractable() const;
  // Live and interactable: whether pointer events may act on it.
  bool AcceptsPointer() const;
  // The pointer went down on this widget and has not been released.
  bool IsPressed() const { return pressed_; }
  Graphic* TargetGraphic() const;
  // The tint for the current state, as the target graphic shows it.
  Color StateColor() const;

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  // Pointer events, sent by the EventSystem.
  virtual void OnPointerClick() {}
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

 protected:
  // Maps a reference copied from the original widget into this copy's subtree; references to
  // nodes outside the original's subtree stay as they are.
  Node* MapFromOriginal(Node* target) const;
  virtual void RemapCopiedReferences();

 private:
  friend class EventSystem;
  void SetPressed(bool pressed) { pressed_ = pressed; }

  bool pressed_ = false;
  Ref<Node> originalNode_;  // set on a copy until it has remapped its references
};

}  // namespace engine
