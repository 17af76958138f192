#pragma once
#include <cstdint>

#include "engine/render/render_device.h"

namespace engine {

// 32-bit ARGB pixels in memory, straight alpha, as SDL's software renderer keeps its surfaces.
struct PixelSpan {
  uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
  int width = 0, height = 0;
  // Every texel that is not clear has this colour (a shadow's): only alpha need be filtered.
  bool oneColour = false;
  uint32_t colour = 0;  // 0xRRGGBB
  bool opaque = false;  // every texel is opaque
};

// Draws a turned, scaled or tinted texture straight into the pixels of a software-drawn frame:
// one pass over the pixels the quad covers, each sampled bilinearly from the texture, tinted and
// blended as SDL's software renderer samples, tints and blends, so that either may draw a sprite. SDL's own
// software path for such a draw scales the whole texture into a temporary surface, turns that
// into another and blends the box around it with a colour modulation: some 17 ns a pixel, which
// made a swinging plank (its shadow and its wood) cost 2 ms a frame at the full size. Here the
// work is a few integer multiplies for each covered pixel and nothing for the box's empty
// corners.
class AffineBlitter {
 public:
  // Draws `draw` (game-area coordinates) from `source` into `target`, whose game area starts at
  // (areaX, areaY) and is areaWidth × areaHeight pixels; nothing outside the area is touched.
  static void Draw(const PixelSpan& target, int areaX, int areaY, int areaWidth, int areaHeight,
                   const PixelSpan& source, const TextureDraw& draw);
  // Blends `source` 1:1 at whole pixel (left, top) of the area, every texel, tinted and blended
  // as `draw` says (its place and size are not read): what SDL's plain copy does, at about a
  // nanosecond a pixel.
  static void Copy(const PixelSpan& target, int areaX, int areaY, int areaWidth, int areaHeight,
                   const PixelSpan& source, int left, int top, const TextureDraw& draw);
  // Blends an upright fill (`draw.fill`) into `target` the same way, the pixels its edges cross
  // covered in proportion: a few multiplies a pixel, where a tinted copy of a texture as large
  // samples and filters every one.
  static void Fill(const PixelSpan& target, int areaX, int areaY, int areaWidth, int areaHeight,
                   const TextureDraw& draw);
};

}  // namespace engine
