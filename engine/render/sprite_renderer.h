#pragma once
#include "engine/core/math_types.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// Draws one procedural sprite at its node: centred on the node, sprite.size world units times
// the node's scale, turned by its z rotation and foreshortened by its x/y tilt.
class SpriteRenderer : public CloneableComponent<SpriteRenderer, Renderer> {
 public:
  Sprite sprite;
  Color color;
  bool flipX = false;
  bool flipY = false;

  void Draw(SpriteDrawer& drawer) const override;
};

}  // namespace engine
