/*
 * Flattens a node's world transform into a placement, splitting its rotation between turn and
 * tilt.
 */
#include "engine/render/sprite_placement.h"

#include "engine/core/node.h"

namespace engine {

SpritePlacement SpritePlacement::AtNode(const Node& node, Vec2 spriteSize) {
  const Vec3 scale = node.LossyScale();
  const Vec3 euler = node.EulerAngles();
  SpritePlacement p;
  p.centre = node.Position().xy();
  // A negative scale survives here and mirrors the sprite.
  p.size = {spriteSize.x * scale.x, spriteSize.y * scale.y};
  p.angleDegrees = euler.z;
  p.tiltDegrees = {euler.x, euler.y};
  return p;
}

}  // namespace engine
