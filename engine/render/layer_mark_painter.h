#pragma once
#include <cairo.h>

#include "engine/core/math_types.h"

namespace engine {

// The mark a plank wears for its physics layer, so that a player can tell which planks collide
// without reading colour: colour belongs to the plank, the mark to its layer. One filled shape per
// layer (dot, triangle, diamond, star, hourglass, crescent, twin bars), shapes a player can name and
// that keep their outline apart whichever way the plank is turned, cut into the wood as a dark
// hollow with a lit lower lip.
class LayerMarkPainter {
 public:
  static constexpr int kFirstLayer = 9;
  static constexpr int kLayerCount = 7;

  // Layers below the first plank layer wear no mark; above the last the marks repeat.
  static bool Marked(int layer) { return layer >= kFirstLayer; }
  // Adds the outline of `layer`'s mark, centred on (x, y) and reaching `reach` from there at
  // most, to the current path as closed sub-paths to fill.
  static void Path(cairo_t* cr, int layer, double x, double y, double reach);
  // Cuts `layer`'s mark centred on `centre`, reaching `reach`.
  static void Engrave(cairo_t* cr, int layer, Vec2 centre, double reach);

 private:
  static void Triangle(cairo_t* cr, double x, double y, double s);
  static void Diamond(cairo_t* cr, double x, double y, double s);
  static void Hourglass(cairo_t* cr, double x, double y, double s);
  static void Crescent(cairo_t* cr, double x, double y, double s);
  static void TwinBars(cairo_t* cr, double x, double y, double s);
};

}  // namespace engine
