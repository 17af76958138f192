#pragma once
#include <cairo.h>

#include "engine/render/sprite.h"

namespace engine {

// Metal: bolt heads (domed, brushed, with a cross or single slot), the holes of the board with
// their steel rims, and coins. Light comes from the top left, as everywhere in the art.
class MetalPainter {
 public:
  static void Bolt(cairo_t* cr, const Sprite& sprite, double w, double h);
  // A bolt head of radius r centred at (cx, cy); also the screws of the board's frame.
  static void BoltHead(cairo_t* cr, double cx, double cy, double r, bool singleSlot);
  // Threads along y, the pointed end at the bottom.
  static void Shank(cairo_t* cr, double w, double h);
  static void BoardHole(cairo_t* cr, double w, double h);
  static void Coin(cairo_t* cr, double w, double h);
  static void ScrewIcon(cairo_t* cr, double w, double h);

 private:
  static void Slot(cairo_t* cr, double cx, double cy, double r, double angle);
};

}  // namespace engine
