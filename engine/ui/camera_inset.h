#pragma once
#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace engine {

// On the main camera's node: while a screen inset covers the bottom edge of the screen, the
// camera shows the view it was given in the part of the screen above the inset (a little
// smaller, nothing cut off), so no piece of the world lies under the covered strip or under the
// widgets an inset lifts. With nothing covering the edge the view is the one it was given.
class CameraInset : public CloneableComponent<CameraInset> {
 public:
  void Awake() override { Apply(); }
  void LateUpdate() override { Apply(); }

  // Fits the view to the insets active now.
  void Apply();

 private:
  bool placed_ = false;
  float givenSize_ = 0;  // the camera's orthographic size before any inset
  Vec3 givenPosition_;
};

}  // namespace engine
