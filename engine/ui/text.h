#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace engine {

// A text label drawn in its node's rect. Labels let the pointer through unless asked, so a
// caption over the board or a button's own label never steals a tap.
class Text : public CloneableComponent<Text, Graphic> {
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };
  enum class Effect { None, Outline, Shadow };

  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 48;  // canvas units
  Alignment alignment = Alignment::MiddleCenter;
  bool bold = false;
  Effect effect = Effect::None;
  // A line wider than the rect is drawn smaller until it fits, never larger: captions whose
  // length changes (prices, translated labels) stay inside their buttons.
  bool shrinkToFit = false;
  Color effectColor{0, 0, 0, 0.5f};
};

}  // namespace engine
