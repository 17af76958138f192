#include "engine/render/effect_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/paint_kit.h"

namespace engine {
namespace {
using K = PaintKit;
}  // namespace

void EffectPainter::Glow(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w * 0.5, h * 0.5);
  cairo_scale(cr, w * 0.5, h * 0.5);
  K::Circle(cr, 0, 0, 1);
  K::SetRadial(cr, 0, 0, 0, 0, 1, {{0, K::White(1)}, {0.25, K::White(0.7f)}, {0.6, K::White(0.2f)}, {1, K::White(0)}});
  cairo_fill(cr);
  cairo_restore(cr);
}

void EffectPainter::Halo(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w * 0.5, h * 0.5);
  cairo_scale(cr, w * 0.5, h * 0.5);
  K::Circle(cr, 0, 0, 1);
  K::SetRadial(cr, 0, 0, 0, 0, 1,
               {{0, K::White(0)}, {0.44, K::White(0)}, {0.54, K::White(1)}, {0.68, K::White(0.55f)}, {1, K::White(0)}});
  cairo_fill(cr);
  cairo_restore(cr);
}

void EffectPainter::Puff(cairo_t* cr, double w, double h) {
  // A cloud of overlapping soft balls; each fades only at its rim, so together they read as one
  // puff with a soft outline.
  const double m = std::min(w, h);
  struct Ball {
    double x, y, r;
  };
  const Ball balls[] = {{0.5, 0.54, 0.3}, {0.3, 0.52, 0.2}, {0.7, 0.5, 0.21}, {0.44, 0.3, 0.2}, {0.62, 0.7, 0.19}};
  for (const Ball& b : balls) {
    const double cx = w * b.x, cy = h * b.y, r = m * b.r;
    K::Circle(cr, cx, cy, r);
    K::SetRadial(cr, cx, cy, cx, cy, r, {{0, K::White(1)}, {0.7, K::White(0.95f)}, {1, K::White(0)}});
    cairo_fill(cr);
  }
  // Shade the lower right of the cloud only where it is: the light comes from the top left.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_rectangle(cr, 0, 0, w, h);
  K::SetLinear(cr, w * 0.3, h * 0.3, w * 0.85, h * 0.85, {{0, K::Rgb(0xffffff, 0)}, {1, K::Rgb(0xc9c2bb, 0.6f)}});
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void EffectPainter::Spark(cairo_t* cr, double w, double h) {
  const double cx = w * 0.5, cy = h * 0.5, r = std::min(w, h) * 0.5;
  cairo_new_path(cr);
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 2 - M_PI / 2;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    const double b = a + M_PI / 4;
    cairo_line_to(cr, cx + r * 0.18 * std::cos(b), cy + r * 0.18 * std::sin(b));
  }
  cairo_close_path(cr);
  K::SetColor(cr, K::White(1));
  cairo_fill(cr);
  K::Circle(cr, cx, cy, r * 0.45);
  K::SetRadial(cr, cx, cy, cx, cy, r * 0.45, {{0, K::White(0.9f)}, {1, K::White(0)}});
  cairo_fill(cr);
}

void EffectPainter::Confetti(cairo_t* cr, double w, double h) {
  // A paper slip, slightly darker at one end so its flutter shows.
  K::RoundedRect(cr, 0, 0, w, h, std::min(w, h) * 0.2);
  K::SetLinear(cr, 0, 0, w, h, {{0, K::White(1)}, {1, K::Rgb(0xd0d0d0)}});
  cairo_fill(cr);
}

}  // namespace engine
