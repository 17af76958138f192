#pragma once
#include <cairo.h>

#include <vector>

#include "engine/render/sprite.h"

namespace engine {

// Wood: the planks (light wood that the renderer's tint colours, rounded ends, grain, a bevel with
// a highlight edge, an engraved motif per layer, holes cut through with a countersunk edge) and
// the board with its frame.
class WoodPainter {
 public:
  // Without `detail` the grain is left out (it is the costly part, and a silhouette hides it).
  static void Plank(cairo_t* cr, const Sprite& sprite, double w, double h, bool detail);
  static void Board(cairo_t* cr, const Sprite& sprite, double w, double h, bool detail);

 private:
  // Grain lines along x over a w × h band, clipped by the caller.
  static void Grain(cairo_t* cr, double w, double h, unsigned seed, double strength);
  // The engraved motif of a plank layer (the sprite's variant) along the middle of a w × h band,
  // so that layers differ without colour; none within reach of a hole given on the device.
  static void Motifs(cairo_t* cr, int variant, double w, double h, const std::vector<Vec2>& holesOnDevice,
                     double holeRadius);
  static void MotifsBetweenHoles(cairo_t* cr, double w, double h, const std::vector<Vec2>& holesOnDevice,
                                 double holeRadius, std::vector<Vec2>& centres, double& s);
  static void Holes(cairo_t* cr, const Sprite& sprite, double w, double h);
};

}  // namespace engine
