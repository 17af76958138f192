#pragma once
#include <cairo.h>

namespace engine {

// Soft light and particle pieces: glows, smoke puffs, glints and confetti paper. White, so that
// the particle colours and tints give them their hue.
class EffectPainter {
 public:
  static void Glow(cairo_t* cr, double w, double h);
  // Brightest just outside half the radius, where the rim of a piece half the size sits.
  static void Halo(cairo_t* cr, double w, double h);
  static void Puff(cairo_t* cr, double w, double h);
  static void Spark(cairo_t* cr, double w, double h);
  static void Confetti(cairo_t* cr, double w, double h);
};

}  // namespace engine
