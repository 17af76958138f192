#include "engine/ui/inset_lift.h"

#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_inset.h"

namespace engine {

void InsetLift::Apply() {
  Node* node = GetNode();
  RectTransform* rect = node ? node->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  if (!placed_) {
    laidOut_ = rect->AnchoredPosition();
    placed_ = true;
  }
  // The widget's height over the bottom edge is mapped into the uncovered part of the screen, as
  // the camera's view is: it keeps its place against the world it sits under.
  const float screenHeight = static_cast<float>(Screen::Height());
  const float covered = ScreenInset::CoveredShare();
  // The inset is in screen pixels; the anchored position is in the parent's units.
  const float pixelsPerUnit = node->Parent() ? node->Parent()->LossyScale().y : 1.0f;
  const float coveredUnits = pixelsPerUnit > 0 ? covered * screenHeight / pixelsPerUnit : 0.0f;
  rect->SetAnchoredPosition({laidOut_.x, coveredUnits + laidOut_.y * (1.0f - covered)});
}

}  // namespace engine
