#pragma once
#include <cairo.h>

#include "engine/render/sprite.h"

namespace engine {

// Wood: the planks (light wood that the renderer's tint colours, rounded ends, grain, holes cut
// through with a countersunk edge) and the board with its frame.
class WoodPainter {
 public:
  static void Plank(cairo_t* cr, const Sprite& sprite, double w, double h);
  static void Board(cairo_t* cr, const Sprite& sprite, double w, double h);

 private:
  // Grain lines along x over a w × h band, clipped by the caller.
  static void Grain(cairo_t* cr, double w, double h, unsigned seed, double strength);
  static void Holes(cairo_t* cr, const Sprite& sprite, double w, double h);
};

}  // namespace engine
