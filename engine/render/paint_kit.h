#pragma once
#include <cairo.h>

#include <initializer_list>

#include "engine/core/math_types.h"

namespace engine {

// Small Cairo helpers shared by the sprite painters: paths, gradients and a seeded random
// source, so each painter reads as a list of shapes.
class PaintKit {
 public:
  struct Stop {
    double offset;
    Color color;
  };

  static void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
  static void Circle(cairo_t* cr, double cx, double cy, double r);
  // A star with `points` tips, the first pointing up.
  static void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points);

  static void SetColor(cairo_t* cr, Color c);
  static void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
  static void SetRadial(cairo_t* cr, double fx, double fy, double cx, double cy, double r,
                        std::initializer_list<Stop> stops);

  static Color Rgb(unsigned rgb, float alpha = 1.0f) { return Color::FromRgb(rgb, alpha); }
  static Color White(float alpha) { return {1, 1, 1, alpha}; }
  static Color Black(float alpha) { return {0, 0, 0, alpha}; }
};

// A small deterministic random source (the same seed paints the same grain everywhere).
class PaintRandom {
 public:
  explicit PaintRandom(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
  // Uniform in [0, 1).
  double Next();
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

 private:
  unsigned state_;
};

}  // namespace engine
