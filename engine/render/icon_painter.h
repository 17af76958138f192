#pragma once
#include <cairo.h>

namespace engine {

// The small full-colour pictures: markers on the board (padlock, video reward badge, key) and
// the icons of the HUD and the guides. Each fills a w × h box and keeps its own proportions.
class IconPainter {
 public:
  static void Lock(cairo_t* cr, double w, double h);
  static void Reward(cairo_t* cr, double w, double h);
  static void Key(cairo_t* cr, double w, double h);
  static void Bomb(cairo_t* cr, double w, double h);
  static void Hand(cairo_t* cr, double w, double h);
  static void Star(cairo_t* cr, double w, double h);
  static void Gear(cairo_t* cr, double w, double h);
  static void Restart(cairo_t* cr, double w, double h);
};

}  // namespace engine
