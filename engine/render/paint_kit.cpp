#include "engine/render/paint_kit.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void AddStops(cairo_pattern_t* p, std::initializer_list<PaintKit::Stop> stops) {
  for (const auto& s : stops)
    cairo_pattern_add_color_stop_rgba(p, s.offset, s.color.r, s.color.g, s.color.b, s.color.a);
}

void UsePattern(cairo_t* cr, cairo_pattern_t* p) {
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so this drops just the local one.
  cairo_pattern_destroy(p);
}

}  // namespace

void PaintKit::RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius past half the shorter side would make the corners overlap: a 10 × 4 box asked for 5
  // gets 2. Needs w and h not negative.
  r = std::clamp(r, 0.0, std::min(w, h) * 0.5);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void PaintKit::Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void PaintKit::Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double r = (i % 2 == 0) ? outer : inner;
    // Starts straight up and alternates outer and inner corners, 36° apart for five points.
    const double a = -M_PI / 2 + i * M_PI / points;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void PaintKit::SetColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void PaintKit::SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  AddStops(p, stops);
  UsePattern(cr, p);
}

void PaintKit::SetRadial(cairo_t* cr, double fx, double fy, double cx, double cy, double r,
                         std::initializer_list<Stop> stops) {
  // The first stop sits at the point (fx, fy), the last on the circle; moving the focus off centre
  // shifts the highlight.
  cairo_pattern_t* p = cairo_pattern_create_radial(fx, fy, 0, cx, cy, r);
  AddStops(p, stops);
  UsePattern(cr, p);
}

// An xorshift step; a state of zero would stay zero. The low 24 bits are divided by 2^24, so the
// result never reaches 1.
double PaintRandom::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return (state_ & 0xffffff) / static_cast<double>(0x1000000);
}

}  // namespace engine
