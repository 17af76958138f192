#include "engine/ui/camera_inset.h"

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/ui/screen_inset.h"

namespace engine {

void CameraInset::Apply() {
  Node* node = GetNode();
  Camera* camera = node ? node->GetComponent<Camera>() : nullptr;
  if (!camera) return;
  if (!placed_) {
    givenSize_ = camera->orthographicSize;
    givenPosition_ = node->Position();
    placed_ = true;
  }
  // The given view's top stays at the screen's top and its bottom moves up to the inset's edge.
  const float covered = ScreenInset::CoveredShare();
  const float size = givenSize_ / (1.0f - covered);
  camera->orthographicSize = size;
  node->SetPosition({givenPosition_.x, givenPosition_.y + givenSize_ - size, givenPosition_.z});
}

}  // namespace engine
