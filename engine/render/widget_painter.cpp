#include "engine/render/widget_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/paint_kit.h"

namespace engine {
namespace {
using K = PaintKit;
}  // namespace

// Turns the corner radius from sprite units into pixels by the horizontal scale: a sprite 200
// units wide painted 400 pixels wide turns a radius of 30 into 60. Half the shorter side is the
// cap, where the corners meet.
double WidgetPainter::CornerPixels(const Sprite& sprite, double w, double h) {
  const double unitsToPixels = sprite.size.x != 0 ? w / std::fabs(sprite.size.x) : 1.0;
  return std::min(sprite.cornerRadius * unitsToPixels, std::min(w, h) * 0.5);
}

void WidgetPainter::Shape(cairo_t* cr, const Sprite& sprite, double w, double h) {
  switch (sprite.kind) {
    case SpriteKind::Circle:
      cairo_save(cr);
      cairo_translate(cr, w * 0.5, h * 0.5);
      cairo_scale(cr, w * 0.5, h * 0.5);
      K::Circle(cr, 0, 0, 1);
      cairo_restore(cr);
      break;
    case SpriteKind::RoundedRect: K::RoundedRect(cr, 0, 0, w, h, CornerPixels(sprite, w, h)); break;
    default: cairo_rectangle(cr, 0, 0, w, h); break;
  }
  K::SetColor(cr, K::White(1));
  cairo_fill(cr);
}

void WidgetPainter::Backdrop(cairo_t* cr, double w, double h) {
  // A calm sky-to-mint wash with a bright patch behind where the board sits. It fills the
  // texture's padding too, so a backdrop laid edge to edge with the view leaves no soft rim.
  const double bleed = 4;
  cairo_rectangle(cr, -bleed, -bleed, w + 2 * bleed, h + 2 * bleed);
  K::SetLinear(cr, 0, 0, 0, h, {{0, K::Rgb(0x6cc4e8)}, {0.55, K::Rgb(0x9ddcf0)}, {1, K::Rgb(0xbdebd9)}});
  cairo_fill(cr);
  cairo_rectangle(cr, -bleed, -bleed, w + 2 * bleed, h + 2 * bleed);
  K::SetRadial(cr, w * 0.5, h * 0.42, w * 0.5, h * 0.45, std::max(w, h) * 0.6,
               {{0, K::White(0.45f)}, {0.6, K::White(0.1f)}, {1, K::White(0.0f)}});
  cairo_fill(cr);
  // Faint diagonal bands give the flat colour some life.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  const double band = std::max(w, h) * 0.06;
  // Each band leans right by h, from x at the bottom to x + h at the top, so starting at -h covers
  // the top left corner. At 1000 by 500 a band is 60 wide with a gap of 60, and 13 are drawn.
  for (double x = -h; x < w; x += band * 2) {
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + h, 0);
    cairo_line_to(cr, x + h + band, 0);
    cairo_line_to(cr, x + band, h);
    cairo_close_path(cr);
  }
  K::SetColor(cr, K::White(0.06f));
  cairo_fill(cr);
  cairo_restore(cr);
}

void WidgetPainter::Panel(cairo_t* cr, const Sprite& sprite, double w, double h) {
  const double r = CornerPixels(sprite, w, h);
  const double border = std::max(2.0, std::min(w, h) * 0.018);
  K::RoundedRect(cr, 0, 0, w, h, r);
  K::SetLinear(cr, 0, 0, 0, h, {{0, K::Rgb(0xe9e2d6)}, {1, K::Rgb(0xc9bca8)}});
  cairo_fill(cr);
  K::RoundedRect(cr, border, border, w - 2 * border, h - 2 * border, std::max(0.0, r - border));
  K::SetLinear(cr, 0, border, 0, h - border, {{0, K::Rgb(0xffffff)}, {0.5, K::Rgb(0xfbf8f3)}, {1, K::Rgb(0xefe8dc)}});
  cairo_fill(cr);
  // A gloss along the top inner edge.
  K::RoundedRect(cr, border * 2, border * 1.6, w - 4 * border, std::min(h * 0.12, r * 1.2 + border),
                 std::max(0.0, r - 2 * border));
  K::SetLinear(cr, 0, border, 0, border + h * 0.12, {{0, K::White(0.9f)}, {1, K::White(0.0f)}});
  cairo_fill(cr);
}

void WidgetPainter::Button(cairo_t* cr, const Sprite& sprite, double w, double h) {
  const double r = CornerPixels(sprite, w, h);
  // At h = 100 the lip is 10: both shapes are 90 high and the face sits 10 higher, so a strip of
  // the darker one shows below.
  const double lip = h * 0.1;
  // The lip: the button's darker side, visible below its face.
  K::RoundedRect(cr, 0, lip, w, h - lip, r);
  K::SetColor(cr, K::Rgb(0x9a9a9a));
  cairo_fill(cr);
  K::RoundedRect(cr, 0, 0, w, h - lip, r);
  K::SetLinear(cr, 0, 0, 0, h - lip, {{0, K::Rgb(0xffffff)}, {0.5, K::Rgb(0xf2f2f2)}, {1, K::Rgb(0xd6d6d6)}});
  cairo_fill(cr);
  // Gloss on the upper half of the face.
  const double inset = std::max(2.0, h * 0.06);
  K::RoundedRect(cr, inset * 1.5, inset, w - inset * 3, (h - lip) * 0.42, std::max(0.0, r - inset));
  K::SetLinear(cr, 0, inset, 0, inset + (h - lip) * 0.42, {{0, K::White(0.75f)}, {1, K::White(0.1f)}});
  cairo_fill(cr);
  // Insetting by half the line width keeps the stroke's outer edge on the sprite's bounds.
  K::RoundedRect(cr, 0.75, 0.75, w - 1.5, h - 1.5, r);
  cairo_set_line_width(cr, 1.5);
  K::SetColor(cr, K::Black(0.18f));
  cairo_stroke(cr);
}

void WidgetPainter::SwitchTrack(cairo_t* cr, double w, double h) {
  K::RoundedRect(cr, 0, 0, w, h, h * 0.5);
  K::SetLinear(cr, 0, 0, 0, h, {{0, K::Rgb(0xbdbdbd)}, {0.35, K::Rgb(0xf0f0f0)}, {1, K::Rgb(0xffffff)}});
  cairo_fill(cr);
  K::RoundedRect(cr, 1, 1, w - 2, h - 2, h * 0.5 - 1);
  cairo_set_line_width(cr, std::max(1.0, h * 0.05));
  K::SetColor(cr, K::Black(0.2f));
  cairo_stroke(cr);
}

void WidgetPainter::SwitchKnob(cairo_t* cr, double w, double h) {
  // The shorter side sets the radius, so the knob stays round in an oblong sprite, where Shape
  // would stretch it.
  const double r = std::min(w, h) * 0.5;
  K::Circle(cr, w * 0.5, h * 0.5, r);
  K::SetLinear(cr, 0, h * 0.5 - r, 0, h * 0.5 + r, {{0, K::Rgb(0xffffff)}, {1, K::Rgb(0xdcdcdc)}});
  cairo_fill(cr);
  K::Circle(cr, w * 0.5, h * 0.5, r - 0.75);
  cairo_set_line_width(cr, 1.5);
  K::SetColor(cr, K::Black(0.15f));
  cairo_stroke(cr);
}

void WidgetPainter::BarTrack(cairo_t* cr, const Sprite& sprite, double w, double h) {
  // Without a corner radius the ends are half circles.
  const double r = sprite.cornerRadius > 0 ? CornerPixels(sprite, w, h) : h * 0.5;
  K::RoundedRect(cr, 0, 0, w, h, r);
  K::SetLinear(cr, 0, 0, 0, h, {{0, K::Rgb(0x3b2413, 0.75f)}, {1, K::Rgb(0x6b4a2e, 0.6f)}});
  cairo_fill(cr);
  // Inner shadow along the top: the track is sunk into the panel.
  cairo_save(cr);
  K::RoundedRect(cr, 0, 0, w, h, r);
  cairo_clip(cr);
  // Just the stroke's top edge matters: at h = 40 it is 7.2 wide around y = 4.8, a dark strip from
  // 1.2 to 8.4. The bottom edge, at 1.32 h, falls outside the clip.
  K::RoundedRect(cr, -2, h * 0.12, w + 4, h * 1.2, r);
  cairo_set_line_width(cr, h * 0.18);
  K::SetColor(cr, K::Black(0.25f));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void WidgetPainter::BarFill(cairo_t* cr, const Sprite& sprite, double w, double h) {
  const double r = sprite.cornerRadius > 0 ? CornerPixels(sprite, w, h) : h * 0.5;
  K::RoundedRect(cr, 0, 0, w, h, r);
  K::SetLinear(cr, 0, 0, 0, h, {{0, K::Rgb(0xffffff)}, {0.5, K::Rgb(0xeaeaea)}, {1, K::Rgb(0xb8b8b8)}});
  cairo_fill(cr);
  // The gloss is a pill, its radius half its height: on a 200 by 40 bar with r = 20 it is 180 by
  // 12, starting at x = 10.
  K::RoundedRect(cr, r * 0.5, h * 0.12, w - r, h * 0.3, h * 0.15);
  K::SetColor(cr, K::White(0.6f));
  cairo_fill(cr);
}

}  // namespace engine
