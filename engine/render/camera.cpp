#include "engine/render/camera.h"

#include "engine/core/engine_state.h"
#include "engine/core/node.h"
#include "engine/core/scene_ordered_list.h"
#include "engine/core/screen.h"

namespace engine {
namespace {

SceneOrderedList<Camera>& LiveCameras() { return EngineState::Current<SceneOrderedList<Camera>>(); }

}  // namespace

Camera* Camera::Main() {
  const std::vector<Camera*>& cameras = LiveCameras().InSceneOrder();
  for (Camera* c : cameras)
    if (c->GetNode()->Tag() == "MainCamera") return c;
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() { LiveCameras().Add(this); }

void Camera::OnDisable() { LiveCameras().Remove(this); }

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
