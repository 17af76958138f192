#pragma once
#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace engine {

class RectTransform;

// Something the renderer draws inside a UI node's rect (an image, a label). The node needs a
// RectTransform for the graphic to be drawn or hit.
class Graphic : public Component {
 public:
  Color color;
  // Whether the pointer stops at this graphic; invisible (alpha 0) blockers are a deliberate
  // tool, so the colour's alpha does not matter here.
  bool raycastTarget = true;

  // What to draw with: color × the widget state tint, alpha × the canvas-group alpha.
  Color EffectiveColor() const;
  Color Tint() const { return tint_; }
  // Set by the Selectable that uses this graphic to show its state.
  void SetTint(Color tint) { tint_ = tint; }
  RectTransform* GetRectTransform() const;

 private:
  Color tint_;
};

}  // namespace engine
