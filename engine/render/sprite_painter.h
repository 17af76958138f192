#pragma once
#include "engine/render/pixel_image.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteVariant {
  Body,    // the sprite itself
  Shadow,  // its silhouette in white, blurred and padded; tinted black for shadows, gold for halos
};

// A part of a sprite's picture, in the pixels of the whole: only that part is painted. Empty means
// the whole.
struct PaintWindow {
  int x = 0, y = 0, width = 0, height = 0;
  bool IsWhole() const { return width <= 0 || height <= 0; }
};

struct PaintedSprite {
  PixelImage image;
  int padding = 0;  // pixels added on every side around the sprite's own size
};

// Rasterises a sprite at a pixel size with Cairo: antialiased vector art, painted once and kept
// as a texture by the cache. The current quality level decides the detail.
class SpritePainter {
 public:
  static PaintedSprite Paint(const Sprite& sprite, int width, int height, SpriteVariant variant,
                             const PaintWindow& window = {});
};

}  // namespace engine
