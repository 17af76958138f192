#pragma once
#include <cairo.h>

#include "engine/render/sprite.h"

namespace engine {

// Plain shapes and the pieces of the dialogs: panels, buttons, switches and bars, plus the
// backdrop behind the board. They are painted light so that the component's tint gives them
// their colour; only the shading is baked in.
class WidgetPainter {
 public:
  static void Shape(cairo_t* cr, const Sprite& sprite, double w, double h);
  static void Backdrop(cairo_t* cr, double w, double h);
  static void Panel(cairo_t* cr, const Sprite& sprite, double w, double h);
  static void Button(cairo_t* cr, const Sprite& sprite, double w, double h);
  static void SwitchTrack(cairo_t* cr, double w, double h);
  static void SwitchKnob(cairo_t* cr, double w, double h);
  static void BarTrack(cairo_t* cr, const Sprite& sprite, double w, double h);
  static void BarFill(cairo_t* cr, const Sprite& sprite, double w, double h);

 private:
  // The sprite's corner radius in pixels of a w-wide painting.
  static double CornerPixels(const Sprite& sprite, double w, double h);
};

}  // namespace engine
