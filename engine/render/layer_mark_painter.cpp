#include "engine/render/layer_mark_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/paint_kit.h"

namespace engine {
namespace {
using K = PaintKit;

// The cut is dark enough to read on the darkest shade at a glance, and its lit lip keeps it
// apart from a shadow on the lightest.
constexpr unsigned kCut = 0x3f2410;
constexpr float kCutAlpha = 0.6f;
constexpr float kLipAlpha = 0.55f;
}  // namespace

void LayerMarkPainter::Triangle(cairo_t* cr, double x, double y, double s) {
  // Equilateral about its centroid, which sits a little low so that the shape looks centred.
  const double cy = y + s * 0.1;
  cairo_new_sub_path(cr);
  for (int i = 0; i < 3; ++i) {
    const double a = -M_PI / 2 + i * 2 * M_PI / 3;
    cairo_line_to(cr, x + s * std::cos(a), cy + s * std::sin(a));
  }
  cairo_close_path(cr);
}

void LayerMarkPainter::Hourglass(cairo_t* cr, double x, double y, double s) {
  // Two triangles meeting tip to tip, with a waist wide enough to stay one shape when small.
  const double half = s * 0.62, waist = s * 0.12, top = y - s * 0.85, bottom = y + s * 0.85;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x - half, top);
  cairo_line_to(cr, x + half, top);
  cairo_line_to(cr, x + waist, y);
  cairo_line_to(cr, x + half, bottom);
  cairo_line_to(cr, x - half, bottom);
  cairo_line_to(cr, x - waist, y);
  cairo_close_path(cr);
}

void LayerMarkPainter::Diamond(cairo_t* cr, double x, double y, double s) {
  // Narrow, so that turned it never passes for a square or a disc.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x, y - s);
  cairo_line_to(cr, x + s * 0.55, y);
  cairo_line_to(cr, x, y + s);
  cairo_line_to(cr, x - s * 0.55, y);
  cairo_close_path(cr);
}

void LayerMarkPainter::Crescent(cairo_t* cr, double x, double y, double s) {
  // A disc with a smaller one bitten out of its right side; moved right so its weight is centred.
  const double r = s * 0.95, bite = r * 0.8, d = r * 0.55;
  const double ox = x + s * 0.15;
  const double ix = (d * d + r * r - bite * bite) / (2 * d);
  const double iy = std::sqrt(std::max(0.0, r * r - ix * ix));
  const double outer = std::atan2(iy, ix);
  const double inner = std::atan2(iy, ix - d);
  cairo_new_sub_path(cr);
  cairo_arc(cr, ox, y, r, outer, 2 * M_PI - outer);
  cairo_arc_negative(cr, ox + d, y, bite, 2 * M_PI - inner, inner);
  cairo_close_path(cr);
}

void LayerMarkPainter::TwinBars(cairo_t* cr, double x, double y, double s) {
  const double w = s * 0.4, h = s * 1.7;
  for (double dx : {-s * 0.31, s * 0.31}) K::RoundedRect(cr, x + dx - w / 2, y - h / 2, w, h, w / 2);
}

void LayerMarkPainter::Path(cairo_t* cr, int layer, double x, double y, double reach) {
  if (!Marked(layer)) return;
  const double s = reach;
  switch ((layer - kFirstLayer) % kLayerCount) {
    case 0:  // dot
      K::Circle(cr, x, y, s * 0.62);
      break;
    case 1: Triangle(cr, x, y, s); break;
    case 2: Diamond(cr, x, y, s); break;
    case 3: K::Star(cr, x, y + s * 0.05, s, s * 0.42, 5); break;
    case 4: Hourglass(cr, x, y, s); break;
    case 5: Crescent(cr, x, y, s); break;
    default: TwinBars(cr, x, y, s); break;
  }
}

void LayerMarkPainter::Engrave(cairo_t* cr, int layer, Vec2 centre, double reach) {
  if (!Marked(layer)) return;
  // Lit lip first, a little below: the light comes from the top left, so the lower edge of a
  // hollow catches it.
  const double lip = std::max(0.8, reach * 0.14);
  const auto fill = [&](double dy, Color color) {
    cairo_new_path(cr);
    Path(cr, layer, centre.x, centre.y + dy, reach);
    K::SetColor(cr, color);
    cairo_fill(cr);
  };
  fill(lip, K::White(kLipAlpha));
  fill(0, K::Rgb(kCut, kCutAlpha));
}

}  // namespace engine
