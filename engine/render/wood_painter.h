#pragma once
#include <cairo.h>

#include <vector>

#include "engine/render/sprite.h"

namespace engine {

// Wood: the planks (light wood that the renderer's tint colours, rounded ends, grain, a bevel with
// a highlight edge, the engraved mark of its layer, holes cut through with a countersunk edge) and
// the board with its frame.
class WoodPainter {
 public:
  // Without `detail` the grain is left out (it is the costly part, and a silhouette hides it).
  static void Plank(cairo_t* cr, const Sprite& sprite, double w, double h, bool detail);
  static void Board(cairo_t* cr, const Sprite& sprite, double w, double h, bool detail);

 private:
  // Grain lines along x over a w × h band, clipped by the caller.
  static void Grain(cairo_t* cr, double w, double h, unsigned seed, double strength);
  struct MarkPlace {
    Vec2 centre;
    double reach = 0;
  };
  // The plank's layer mark (the sprite's variant) along the middle of a w × h band, cut into
  // each stretch of wood between the holes given on the device, clear of their countersinks.
  static void Marks(cairo_t* cr, int layer, double w, double h, const std::vector<Vec2>& holesOnDevice,
                    double holeRadius);
  static std::vector<MarkPlace> MarkPlaces(cairo_t* cr, double w, double h, const std::vector<Vec2>& holesOnDevice,
                                           double holeRadius);
  // A stretch of the middle line free of countersinks, bounded by holes or by the plank's ends.
  struct Stretch {
    double low = 0, high = 0;
    bool lowIsEnd = false, highIsEnd = false;
  };
  // Marks along one stretch: one in its middle, or evenly spread where it is long.
  static void PlaceMarks(const Stretch& stretch, double h, std::vector<MarkPlace>& places);
  static void Holes(cairo_t* cr, const Sprite& sprite, double w, double h);
};

}  // namespace engine
