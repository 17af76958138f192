#pragma once
#include <vector>

#include "engine/core/component.h"

namespace engine {

// On a UI node that lies along the bottom edge of the screen over the game and takes no taps
// (an ad banner): marks the strip as covered, so that the layouts that must stay visible and
// tappable keep above it. A covered strip is a node of the scene, not a setting, so it goes
// when its node goes.
class ScreenInset : public CloneableComponent<ScreenInset> {
 public:
  ScreenInset() = default;
  // A copy is listed once it is enabled, like any other.
  ScreenInset(const ScreenInset&) = default;
  ScreenInset& operator=(const ScreenInset&) = delete;
  ~ScreenInset() override;

  // How far up from the screen's bottom edge the active insets cover, in screen pixels; 0 when
  // nothing covers it.
  static float BottomPixels();
  // The same as a share of the screen's height, at most a half: what a layout fits itself above.
  static float CoveredShare();

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The enabled insets. The layouts ask every frame, and a walk of the whole scene for them each
  // time cost more than the rest of a resting frame; an inset is listed only while it is enabled
  // and unlisted at the latest when it is destroyed, so nothing outlives its scene.
  static std::vector<const ScreenInset*>& Enabled();
  void Unlist();
};

}  // namespace engine
