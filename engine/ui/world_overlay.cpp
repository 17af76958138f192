#include "engine/ui/world_overlay.h"

#include "engine/core/node.h"
#include "engine/render/camera.h"

namespace engine {

void WorldOverlay::Align() {
  const Camera* camera = Camera::Main();
  Node* node = GetNode();
  if (!camera || !node) return;
  const Vec2 origin = camera->WorldToScreenPoint({0, 0, 0});
  node->SetPosition({origin.x, origin.y, 0});
  // The canvas above is scaled uniformly; the node's own scale makes up the rest.
  const float parentScale = node->Parent() ? node->Parent()->LossyScale().x : 1.0f;
  const float pixelsPerUnit = 1.0f / camera->WorldPerPixel();
  const float local = parentScale != 0 ? pixelsPerUnit / parentScale : pixelsPerUnit;
  node->SetLocalScale({local, local, 1});
}

}  // namespace engine
