#pragma once
#include "engine/core/component.h"

namespace engine {

class Node;

// Fades and gates a whole subtree: alpha multiplies the drawing of every graphic below it (and
// nested groups multiply), interactable off makes every widget below it ignore the pointer,
// blocksRaycasts off lets the pointer pass through its graphics. A fully transparent group is
// not hit either: what cannot be seen cannot be tapped.
class CanvasGroup : public CloneableComponent<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Product of the alphas of the active groups on the node and its ancestors.
  static float GroupAlpha(const Node& node);
  static bool AllowsInteraction(const Node& node);
  static bool AllowsRaycasts(const Node& node);
};

}  // namespace engine
