#include "engine/ui/screen_inset.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float ScreenInset::BottomPixels() {
  float covered = 0;
  for (const ScreenInset* inset : Node::FindObjectsOfType<ScreenInset>()) {
    if (!inset->IsActiveAndEnabled()) continue;
    const RectTransform* rect = inset->GetNode()->GetComponent<RectTransform>();
    if (rect) covered = std::max(covered, rect->WorldRect().YMax());
  }
  return covered;
}

}  // namespace engine
