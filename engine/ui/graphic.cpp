/*
 * Combines a graphic's own colour with its state tint and the group alpha above it; without a node
 * the group factor is 1.
 */
#include "engine/ui/graphic.h"

#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Color Graphic::EffectiveColor() const {
  const float groupAlpha = GetNode() ? CanvasGroup::GroupAlpha(*GetNode()) : 1.0f;
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace engine
