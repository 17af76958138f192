#pragma once
#include "engine/core/component.h"

namespace engine {

// On a UI node that lies along the bottom edge of the screen over the game and takes no taps
// (an ad banner): marks the strip as covered, so that the layouts that must stay visible and
// tappable keep above it. A covered strip is a node of the scene, not a setting, so it goes
// when its node goes.
class ScreenInset : public CloneableComponent<ScreenInset> {
 public:
  // How far up from the screen's bottom edge the active insets cover, in screen pixels; 0 when
  // nothing covers it.
  static float BottomPixels();
};

}  // namespace engine
