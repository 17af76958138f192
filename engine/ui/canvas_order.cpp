#include "engine/ui/canvas_order.h"

#include <algorithm>

#include "engine/core/engine_state.h"
#include "engine/ui/canvas.h"

namespace engine {

CanvasOrder& CanvasOrder::Current() { return EngineState::Current<CanvasOrder>(); }

void CanvasOrder::Enabled(Canvas& canvas) { live_.Add(&canvas); }

void CanvasOrder::Disabled(const Canvas& canvas) { live_.Remove(&canvas); }

const std::vector<Canvas*>& CanvasOrder::DrawOrder() {
  live_.InSceneOrder();
  if (stale_ || live_.Revision() != builtFrom_) Build();
  return drawOrder_;
}

void CanvasOrder::Build() {
  drawOrder_.clear();
  for (Canvas* c : live_.InSceneOrder())
    if (c->IsOutermost()) drawOrder_.push_back(c);
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
  builtFrom_ = live_.Revision();
  stale_ = false;
}

}  // namespace engine
