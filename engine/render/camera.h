#pragma once
#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace engine {

// An orthographic camera looking along +z at the board: a smaller z is nearer the viewer. Its node's position is the
// centre of the view; `orthographicSize` is half the visible height in world units.
class Camera : public CloneableComponent<Camera> {
 public:
  float orthographicSize = 9.6f;
  Color backgroundColor = Color::FromRgb(0x2b3a55);

  // The camera tagged "MainCamera" (the first such in scene order, else the first camera at
  // all), among the cameras that are active and enabled. Asked several times a frame, so it reads
  // a list the cameras keep of themselves instead of walking the scene.
  static Camera* Main();

  void OnEnable() override;
  void OnDisable() override;

  float Aspect() const;
  // Screen pixels (origin bottom-left) to world (z of the camera plane) and back.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  // World units per screen pixel.
  float WorldPerPixel() const;
};

}  // namespace engine
