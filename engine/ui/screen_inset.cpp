#include "engine/ui/screen_inset.h"

#include <algorithm>

#include "engine/core/engine_state.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
struct EnabledInsets {
  std::vector<const ScreenInset*> list;
};
}  // namespace

std::vector<const ScreenInset*>& ScreenInset::Enabled() { return EngineState::Current<EnabledInsets>().list; }

ScreenInset::~ScreenInset() { Unlist(); }

void ScreenInset::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void ScreenInset::OnDisable() { Unlist(); }

void ScreenInset::Unlist() {
  std::vector<const ScreenInset*>& enabled = Enabled();
  enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
}

float ScreenInset::BottomPixels() {
  float covered = 0;
  for (const ScreenInset* inset : Enabled()) {
    if (!inset->IsActiveAndEnabled()) continue;
    const RectTransform* rect = inset->GetNode()->GetComponent<RectTransform>();
    // The highest top edge counts, not the sum: insets reaching 100 and 150 pixels cover 150.
    if (rect) covered = std::max(covered, rect->WorldRect().YMax());
  }
  return covered;
}

float ScreenInset::CoveredShare() {
  // On a screen 1920 high, 480 covered pixels give 0.25, while 1200 would give 0.625 and are held
  // to 0.5.
  return std::clamp(BottomPixels() / static_cast<float>(Screen::Height()), 0.0f, 0.5f);
}

}  // namespace engine
