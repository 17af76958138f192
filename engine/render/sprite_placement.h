#pragma once
#include "engine/core/math_types.h"

namespace engine {

class Node;

// Where a sprite goes, in the units of the space being drawn (world units, or reference pixels
// of a canvas), y up.
struct SpritePlacement {
  Vec2 centre;
  Vec2 size;               // a negative side mirrors the sprite
  float angleDegrees = 0;  // counter-clockwise
  Vec2 tiltDegrees;        // about x and y: foreshortens the drawing and lifts its shadow
  // Paint the texture at the sprite's own size and scale it to `size` (particles, whose sizes
  // change every frame, would otherwise paint a texture per size).
  bool paintAtSpriteSize = false;
  // The size the sprite has when laid out, before any scale that comes and goes (a widget
  // popping in or pulsing): the texture is painted for it (see PaintScale) and scaled to `size`.
  // Zero: painted at `size`.
  Vec2 layoutSize;

  // Centred on the node with its world scale, rotation and tilt.
  static SpritePlacement AtNode(const Node& node, Vec2 spriteSize);
};

}  // namespace engine
