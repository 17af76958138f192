#pragma once
#include <vector>

#include "engine/core/scene_ordered_list.h"

namespace engine {

class Canvas;

// The engine's canvases in the order they are drawn and hit, kept by the canvases themselves:
// each joins when it is enabled and leaves when it is disabled or destroyed, and tells the order
// when its sorting order changes or a canvas appears or goes above another. The order is built
// again only then, or when the hierarchy changed, never by a walk of the scene.
class CanvasOrder {
 public:
  static CanvasOrder& Current();

  void Enabled(Canvas& canvas);
  void Disabled(const Canvas& canvas);
  // A sorting order changed, or a canvas woke or was destroyed (which may make the canvases
  // below it outermost or not).
  void Changed() { stale_ = true; }

  // Live outermost canvases, bottom first: by sorting order, equal orders in scene order.
  const std::vector<Canvas*>& DrawOrder();

 private:
  void Build();

  SceneOrderedList<Canvas> live_;
  std::vector<Canvas*> drawOrder_;
  unsigned long long builtFrom_ = 0;
  bool stale_ = true;
};

}  // namespace engine
