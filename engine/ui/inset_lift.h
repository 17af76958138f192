#pragma once
#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace engine {

// On a widget anchored to the bottom of the screen: while a screen inset covers the bottom
// edge, the widget's height over the edge is mapped into the part of the screen above the inset
// (as the camera inset maps the view), so it stays visible, takes its own taps and keeps its
// place against the board; with nothing covering the edge, it is where its layout put it.
class InsetLift : public CloneableComponent<InsetLift> {
 public:
  void Awake() override { Apply(); }
  void LateUpdate() override { Apply(); }

  // Places the widget for the insets active now.
  void Apply();

 private:
  bool placed_ = false;
  Vec2 laidOut_;  // the anchored position the layout gave, before any lift
};

}  // namespace engine
