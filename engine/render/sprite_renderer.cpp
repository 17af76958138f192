/*
 * Places the sprite by its node at draw time and hands it to the drawer.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/node.h"
#include "engine/render/sprite_drawer.h"

namespace engine {

void SpriteRenderer::Draw(SpriteDrawer& drawer) const {
  SpritePlacement placement = SpritePlacement::AtNode(*GetNode(), sprite.size);
  // Negating, rather than forcing a sign, lets a flip cancel a mirroring scale.
  if (flipX) placement.size.x = -placement.size.x;
  if (flipY) placement.size.y = -placement.size.y;
  drawer.DrawSprite(sprite, placement, color, EffectiveMaterial());
}

}  // namespace engine
