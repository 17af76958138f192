/*
 * Chooses the main camera and converts between screen pixels and world units. Both conversions
 * measure from the screen's middle and share WorldPerPixel, so they undo each other in x and y.
 */
#include "engine/render/camera.h"

#include "engine/core/node.h"
#include "engine/core/screen.h"

namespace engine {

Camera* Camera::Main() {
  auto cameras = Node::FindObjectsOfType<Camera>();
  for (Camera* c : cameras)
    if (c->GetNode()->CompareTag("MainCamera")) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

float Camera::Aspect() const { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

// Derived from height alone and used for both axes: size 9.6 on a screen 1920 pixels high gives
// 19.2 / 1920 = 0.01.
float Camera::WorldPerPixel() const { return 2.0f * orthographicSize / static_cast<float>(Screen::Height()); }

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  const Vec3 centre = GetNode()->Position();
  const float k = WorldPerPixel();
  return {centre.x + (screen.x - Screen::Width() * 0.5f) * k, centre.y + (screen.y - Screen::Height() * 0.5f) * k,
          centre.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 centre = GetNode()->Position();
  const float k = WorldPerPixel();
  return {(world.x - centre.x) / k + Screen::Width() * 0.5f, (world.y - centre.y) / k + Screen::Height() * 0.5f};
}

}  // namespace engine
