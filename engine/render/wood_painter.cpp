#include "engine/render/wood_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/layer_mark_painter.h"
#include "engine/render/metal_painter.h"
#include "engine/render/paint_kit.h"
#include "engine/render/quality_settings.h"

namespace engine {
namespace {
using K = PaintKit;

// Marks stand this far apart (in plank widths) along a long stretch of wood: the eye finds one
// anywhere on the plank without the plank turning into a pattern.
constexpr double kMarkPitch = 1.7;
// How far a mark reaches from its centre, in plank widths: as large as the wood allows, and
// never so small that its outline blurs into a spot.
constexpr double kMarkReach = 0.27;
constexpr double kMinMarkReach = 0.13;
}  // namespace

void WoodPainter::Grain(cairo_t* cr, double w, double h, unsigned seed, double strength) {
  PaintRandom rnd(seed);
  const int lines = std::max(3, static_cast<int>(h / 7.0));
  for (int i = 0; i < lines; ++i) {
    const double y0 = h * (0.08 + 0.84 * (i + rnd.Range(-0.3, 0.3)) / (lines - 1));
    const double a1 = h * rnd.Range(0.008, 0.03), f1 = rnd.Range(2.0, 6.0) / w * M_PI, p1 = rnd.Range(0, 6.3);
    const double a2 = h * rnd.Range(0.004, 0.012), f2 = rnd.Range(10.0, 22.0) / w * M_PI, p2 = rnd.Range(0, 6.3);
    const double start = rnd.Range(-0.2, 0.4) * w, end = start + rnd.Range(0.5, 1.3) * w;
    cairo_new_path(cr);
    for (double x = start; x <= end; x += 6.0)
      cairo_line_to(cr, x, y0 + a1 * std::sin(x * f1 + p1) + a2 * std::sin(x * f2 + p2));
    cairo_set_line_width(cr, std::max(0.8, h * rnd.Range(0.012, 0.03)));
    K::SetColor(cr, K::Rgb(0x7a4a22, static_cast<float>(strength * rnd.Range(0.5, 1.0))));
    cairo_stroke(cr);
  }
  // A knot or two: rings squashed along the grain.
  const int knots = w > 3 * h ? 2 : 1;
  for (int k = 0; k < knots; ++k) {
    const double kx = w * rnd.Range(0.15, 0.85), ky = h * rnd.Range(0.3, 0.7), kr = h * rnd.Range(0.08, 0.13);
    for (int ring = 3; ring >= 1; --ring) {
      cairo_save(cr);
      cairo_translate(cr, kx, ky);
      cairo_scale(cr, 1.9, 1.0);
      K::Circle(cr, 0, 0, kr * ring / 3.0);
      cairo_restore(cr);
      cairo_set_line_width(cr, std::max(0.8, h * 0.014));
      K::SetColor(cr, K::Rgb(0x6b3d1a, static_cast<float>(strength * 0.9)));
      cairo_stroke(cr);
    }
  }
}

std::vector<WoodPainter::MarkPlace> WoodPainter::MarkPlaces(cairo_t* cr, double w, double h,
                                                            const std::vector<Vec2>& holesOnDevice, double holeRadius) {
  // Hole centres along the middle line, in the lengthwise painting's own units.
  std::vector<double> along;
  for (const Vec2& c : holesOnDevice) {
    double x = c.x, y = c.y;
    cairo_device_to_user(cr, &x, &y);
    along.push_back(x);
  }
  std::sort(along.begin(), along.end());
  // A mark keeps clear of every countersink, bolted or not, by a hair more than its dish.
  const double clearance = holeRadius * 1.16 + h * 0.03;
  // Each stretch of wood between two holes, or between a hole and an end, gets its own marks,
  // so that none sits under a bolt whichever holes are bolted.
  std::vector<Stretch> stretches;
  double low = h * 0.5;
  bool lowIsEnd = true;
  for (double hole : along) {
    stretches.push_back({low, hole - clearance, lowIsEnd, false});
    low = hole + clearance;
    lowIsEnd = false;
  }
  stretches.push_back({low, w - h * 0.5, lowIsEnd, true});
  std::vector<MarkPlace> places;
  for (const Stretch& stretch : stretches) PlaceMarks(stretch, h, places);
  return places;
}

void WoodPainter::PlaceMarks(const Stretch& stretch, double h, std::vector<MarkPlace>& places) {
  // Against a countersink the mark's edge stops at the bound; at an end, its centre does.
  const double edgesLow = stretch.lowIsEnd ? 0 : 1, edgesHigh = stretch.highIsEnd ? 0 : 1;
  double reach = h * kMarkReach;
  double from = stretch.low + reach * edgesLow, to = stretch.high - reach * edgesHigh;
  if (from > to) {
    // Too tight for a full mark: one, as large as the stretch leaves room for.
    const double edges = edgesLow + edgesHigh;
    reach = edges > 0 ? (stretch.high - stretch.low) / edges : 0;
    if (reach < h * kMinMarkReach) return;
    from = to = stretch.low + reach * edgesLow;
  }
  const int count = 1 + static_cast<int>(std::floor((to - from) / (h * kMarkPitch)));
  const double step = count > 1 ? (to - from) / (count - 1) : 0;
  const double first = count > 1 ? from : (from + to) * 0.5;
  for (int k = 0; k < count; ++k)
    places.push_back({{static_cast<float>(first + step * k), static_cast<float>(h * 0.5)}, reach});
}

void WoodPainter::Marks(cairo_t* cr, int layer, double w, double h, const std::vector<Vec2>& holesOnDevice,
                        double holeRadius) {
  if (!LayerMarkPainter::Marked(layer)) return;
  for (const MarkPlace& place : MarkPlaces(cr, w, h, holesOnDevice, holeRadius))
    LayerMarkPainter::Engrave(cr, layer, place.centre, place.reach);
}

void WoodPainter::Holes(cairo_t* cr, const Sprite& sprite, double w, double h) {
  if (sprite.holes.empty() || sprite.holeRadius <= 0) return;
  const double kx = w / sprite.size.x, ky = h / sprite.size.y;
  const double r = sprite.holeRadius * std::min(kx, ky);
  for (const Vec2& hole : sprite.holes) {
    const double cx = w * 0.5 + hole.x * kx, cy = h * 0.5 - hole.y * ky;
    // Countersink: a darker dish around the hole, lit on the lower right.
    K::Circle(cr, cx, cy, r * 1.16);
    K::SetLinear(cr, cx - r, cy - r, cx + r, cy + r,
                 {{0, K::Rgb(0x5a3416, 0.55f)}, {0.6, K::Rgb(0x5a3416, 0.25f)}, {1, K::White(0.45f)}});
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    K::Circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_restore(cr);
    K::Circle(cr, cx, cy, r + 0.5);
    cairo_set_line_width(cr, std::max(1.0, r * 0.07));
    K::SetColor(cr, K::Rgb(0x3d2210, 0.6f));
    cairo_stroke(cr);
  }
}

void WoodPainter::Plank(cairo_t* cr, const Sprite& sprite, double w, double h, bool detail) {
  const bool upright = h > w;
  // Hole centres on the device, so that the lengthwise painting below can keep clear of them
  // whichever way it is turned.
  const double kx = w / sprite.size.x, ky = h / sprite.size.y;
  std::vector<Vec2> holesOnDevice;
  for (const Vec2& hole : sprite.holes) {
    double cx = w * 0.5 + hole.x * kx, cy = h * 0.5 - hole.y * ky;
    cairo_user_to_device(cr, &cx, &cy);
    holesOnDevice.push_back({static_cast<float>(cx), static_cast<float>(cy)});
  }
  const double holeRadius = sprite.holeRadius * std::min(kx, ky);
  cairo_save(cr);
  if (upright) {
    // Paint lengthwise along x and turn it; holes are cut afterwards in sprite pixels.
    cairo_translate(cr, w, 0);
    cairo_rotate(cr, M_PI / 2);
    std::swap(w, h);
  }
  const double edge = std::max(1.5, h * 0.04);
  const double r = h * 0.5;
  K::RoundedRect(cr, edge * 0.5, edge * 0.5, w - edge, h - edge, r - edge * 0.5);
  K::SetLinear(cr, 0, 0, 0, h,
               {{0, K::Rgb(0xfffaf0)}, {0.18, K::Rgb(0xfbefdc)}, {0.7, K::Rgb(0xf1dcbc)}, {1, K::Rgb(0xdcbd94)}});
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  if (detail && QualitySettings::WoodGrain()) Grain(cr, w, h, sprite.seed, 0.16);
  if (detail) Marks(cr, sprite.variant, w, h, holesOnDevice, holeRadius);
  // Bevel: a bright lip along the top edge and a shaded one along the bottom.
  K::RoundedRect(cr, edge * 1.5, edge * 1.5, w - edge * 3, h - edge * 3, r - edge * 1.5);
  cairo_set_line_width(cr, edge * 1.6);
  K::SetLinear(
      cr, 0, 0, 0, h,
      {{0, K::White(0.8f)}, {0.35, K::White(0.0f)}, {0.65, K::Rgb(0x6b3d1a, 0.0f)}, {1, K::Rgb(0x6b3d1a, 0.35f)}});
  cairo_stroke(cr);
  // A crisp highlight where the top face turns into the bevel.
  K::RoundedRect(cr, edge * 1.2, edge * 1.2, w - edge * 2.4, h - edge * 2.4, r - edge * 1.2);
  cairo_set_line_width(cr, std::max(0.8, edge * 0.45));
  K::SetLinear(cr, 0, 0, 0, h, {{0, K::White(0.95f)}, {0.22, K::White(0.0f)}});
  cairo_stroke(cr);
  cairo_restore(cr);
  K::RoundedRect(cr, edge * 0.5, edge * 0.5, w - edge, h - edge, r - edge * 0.5);
  cairo_set_line_width(cr, edge);
  K::SetColor(cr, K::Rgb(0x6e4424, 0.7f));
  cairo_stroke(cr);
  cairo_restore(cr);
  if (upright) std::swap(w, h);
  Holes(cr, sprite, w, h);
}

void WoodPainter::Board(cairo_t* cr, const Sprite& sprite, double w, double h, bool detail) {
  const double m = std::min(w, h);
  const double r = m * 0.07, frame = m * 0.045;
  // Frame of dark honey wood.
  K::RoundedRect(cr, 0, 0, w, h, r);
  K::SetLinear(cr, 0, 0, 0, h, {{0, K::Rgb(0xc98a4e)}, {0.5, K::Rgb(0xb06f36)}, {1, K::Rgb(0x8e5427)}});
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  if (detail && QualitySettings::WoodGrain()) Grain(cr, w, h * 0.999, sprite.seed + 7, 0.22);
  cairo_restore(cr);
  K::RoundedRect(cr, frame * 0.25, frame * 0.25, w - frame * 0.5, h - frame * 0.5, r - frame * 0.25);
  cairo_set_line_width(cr, frame * 0.3);
  K::SetLinear(cr, 0, 0, 0, h, {{0, K::White(0.45f)}, {0.3, K::White(0.05f)}, {1, K::Black(0.15f)}});
  cairo_stroke(cr);
  // The inner panel, a pale pegboard sunk into the frame.
  const double ix = frame, iw = w - 2 * frame, ih = h - 2 * frame, ir = r - frame * 0.6;
  K::RoundedRect(cr, ix, ix, iw, ih, ir);
  K::SetLinear(cr, 0, ix, 0, ix + ih, {{0, K::Rgb(0xfdf3e1)}, {1, K::Rgb(0xf0dfc2)}});
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  const double pitch = m * 0.06;
  for (double y = ix + pitch * 0.5; y < ix + ih; y += pitch)
    for (double x = ix + pitch * 0.5; x < ix + iw; x += pitch) K::Circle(cr, x, y, pitch * 0.07);
  K::SetColor(cr, K::Rgb(0xb08a5a, 0.22f));
  cairo_fill(cr);
  // Inner shadow where the frame overhangs the panel.
  K::RoundedRect(cr, ix - frame * 0.2, ix - frame * 0.2, iw + frame * 0.1, ih + frame * 0.1, ir);
  cairo_set_line_width(cr, frame * 0.7);
  K::SetColor(cr, K::Rgb(0x5a3416, 0.28f));
  cairo_stroke(cr);
  cairo_restore(cr);
  K::RoundedRect(cr, ix, ix, iw, ih, ir);
  cairo_set_line_width(cr, std::max(1.0, frame * 0.08));
  K::SetColor(cr, K::Rgb(0x5a3416, 0.5f));
  cairo_stroke(cr);
  // Four screws hold the frame.
  const double s = frame * 0.32;
  for (double cx : {frame * 0.5 + r * 0.3, w - frame * 0.5 - r * 0.3})
    for (double cy : {frame * 0.5 + r * 0.3, h - frame * 0.5 - r * 0.3}) MetalPainter::BoltHead(cr, cx, cy, s, false);
}

}  // namespace engine
