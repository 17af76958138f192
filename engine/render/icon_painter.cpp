/*
 * Paints each icon as cairo vector shapes, back to front, with fixed coordinates. Every painter
 * saves the cairo state, maps a 100 × 100 square onto the given box, lays down paths and fills or
 * strokes them, and restores the state at the end. Paths and sources come from PaintKit; a later
 * shape covers an earlier one, so the order of the steps is part of the picture.
 */
#include "engine/render/icon_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/paint_kit.h"

namespace engine {
namespace {
using K = PaintKit;

// Every icon is drawn on a 100 × 100 design square centred in its box.
double ToDesignSquare(cairo_t* cr, double w, double h) {
  // The shorter side sets the scale and the rest becomes margin: a 200 × 100 box gives m = 100, a
  // shift of (50, 0) and a scale of 1. The matrix stays changed, so callers bracket this with save
  // and restore.
  const double m = std::min(w, h);
  cairo_translate(cr, (w - m) * 0.5, (h - m) * 0.5);
  cairo_scale(cr, m / 100.0, m / 100.0);
  return m / 100.0;
}

// Strokes the current path and uses it up, which is why a shape is filled with cairo_fill_preserve
// before it comes here. The width is in design units, half of it falling outside the path.
void Outline(cairo_t* cr, Color c, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  K::SetColor(cr, c);
  cairo_stroke(cr);
}

}  // namespace

void IconPainter::Lock(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  ToDesignSquare(cr, w, h);
  // Shackle.
  cairo_new_path(cr);
  // Cairo raises the end angle until it passes the start, so π to 0 runs from π to 2π: over the
  // top, since y points down.
  cairo_arc(cr, 50, 38, 20, M_PI, 0);
  cairo_line_to(cr, 70, 50);
  cairo_move_to(cr, 30, 50);
  cairo_line_to(cr, 30, 38);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 11);
  K::SetColor(cr, K::Rgb(0x6d7682));
  // The same path is stroked twice, 11 wide in dark and then 5 wide in light, leaving a dark edge
  // of 3 on each side. The body, painted next from y = 44, hides the leg ends at y = 50.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 5);
  K::SetColor(cr, K::Rgb(0xd9dee5));
  cairo_stroke(cr);
  // Body.
  K::RoundedRect(cr, 18, 44, 64, 48, 10);
  K::SetLinear(cr, 0, 44, 0, 92, {{0, K::Rgb(0xffd95a)}, {0.5, K::Rgb(0xf5b324)}, {1, K::Rgb(0xd98a0b)}});
  cairo_fill_preserve(cr);
  Outline(cr, K::Rgb(0x9a5a05), 3);
  K::RoundedRect(cr, 23, 48, 54, 10, 5);
  K::SetColor(cr, K::White(0.35f));
  cairo_fill(cr);
  // Keyhole.
  K::Circle(cr, 50, 64, 6.5);
  // The slot overlaps the circle and runs clockwise like it, so the winding rule fills both as one
  // shape.
  cairo_move_to(cr, 46, 66);
  cairo_line_to(cr, 54, 66);
  cairo_line_to(cr, 52.5, 81);
  cairo_line_to(cr, 47.5, 81);
  cairo_close_path(cr);
  K::SetColor(cr, K::Rgb(0x5a3303));
  cairo_fill(cr);
  cairo_restore(cr);
}

void IconPainter::Reward(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  ToDesignSquare(cr, w, h);
  // A green badge with a film-camera play sign and a "+" corner: "watch a video to open".
  K::Circle(cr, 50, 50, 46);
  K::SetLinear(cr, 0, 4, 0, 96, {{0, K::Rgb(0x7be36a)}, {1, K::Rgb(0x24a043)}});
  cairo_fill_preserve(cr);
  Outline(cr, K::Rgb(0x11672a), 4);
  K::Circle(cr, 50, 44, 36);
  // The gloss is clear from y = 60 down, though its circle reaches 80, so no lower edge shows.
  K::SetLinear(cr, 0, 8, 0, 60, {{0, K::White(0.45f)}, {1, K::White(0.0f)}});
  cairo_fill(cr);
  cairo_move_to(cr, 40, 30);
  cairo_line_to(cr, 68, 50);
  cairo_line_to(cr, 40, 70);
  cairo_close_path(cr);
  K::SetColor(cr, K::Rgb(0xffffff));
  cairo_fill_preserve(cr);
  Outline(cr, K::Rgb(0x1a7a33, 0.5f), 2);
  K::Circle(cr, 78, 22, 17);
  K::SetLinear(cr, 0, 5, 0, 39, {{0, K::Rgb(0xffd54a)}, {1, K::Rgb(0xf08c0c)}});
  cairo_fill_preserve(cr);
  Outline(cr, K::Rgb(0xa35400), 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 70, 22);
  cairo_line_to(cr, 86, 22);
  cairo_move_to(cr, 78, 14);
  cairo_line_to(cr, 78, 30);
  Outline(cr, K::Rgb(0xffffff), 5);
  cairo_restore(cr);
}

void IconPainter::Key(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  ToDesignSquare(cr, w, h);
  // Turns the key about the design centre rather than the origin. The negative angle is
  // counterclockwise on screen, so the bow goes to the upper left.
  cairo_translate(cr, 50, 50);
  cairo_rotate(cr, -M_PI / 4);
  cairo_translate(cr, -50, -50);
  // Bow (a ring), shaft and two bits.
  cairo_new_path(cr);
  K::Circle(cr, 50, 24, 19);
  K::Circle(cr, 50, 24, 8);
  // Both circles run the same way, so the winding rule would fill the hole in the bow; even-odd
  // leaves it open.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, 44, 40, 12, 52);
  cairo_rectangle(cr, 56, 70, 13, 8);
  cairo_rectangle(cr, 56, 83, 10, 8);
  K::SetLinear(cr, 30, 0, 70, 0, {{0, K::Rgb(0xffe98a)}, {0.5, K::Rgb(0xf6bd2c)}, {1, K::Rgb(0xc98108)}});
  cairo_fill_preserve(cr);
  Outline(cr, K::Rgb(0x8e5204), 3);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_restore(cr);
}

void IconPainter::Bomb(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  ToDesignSquare(cr, w, h);
  // Fuse with a spark.
  cairo_move_to(cr, 64, 30);
  cairo_curve_to(cr, 70, 16, 80, 14, 86, 18);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Outline(cr, K::Rgb(0x8a6a44), 5);
  K::Star(cr, 87, 15, 12, 4.5, 6);
  K::SetColor(cr, K::Rgb(0xffc531));
  cairo_fill(cr);
  K::Circle(cr, 87, 15, 3.5);
  K::SetColor(cr, K::Rgb(0xfffbe0));
  cairo_fill(cr);
  // Cap and body.
  cairo_save(cr);
  cairo_translate(cr, 60, 34);
  cairo_rotate(cr, M_PI / 4);
  K::RoundedRect(cr, -9, -7, 18, 14, 3);
  // Path points already added keep their rotated place after the restore. The source is part of
  // the saved state, so the colour has to be set after it.
  cairo_restore(cr);
  K::SetColor(cr, K::Rgb(0x5b6370));
  cairo_fill(cr);
  K::Circle(cr, 45, 58, 34);
  // The bright focus sits up and left of the centre, and the gradient's radius of 36 exceeds the
  // body's 34, so the rim stops just short of the darkest colour.
  K::SetRadial(cr, 34, 45, 45, 58, 36, {{0, K::Rgb(0x7b8494)}, {0.35, K::Rgb(0x3c4350)}, {1, K::Rgb(0x15181e)}});
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 33, 44);
  cairo_rotate(cr, -M_PI / 4);
  // Squashes the circle added next into a flat ellipse, 9 by about 5, for the glint.
  cairo_scale(cr, 1.0, 0.55);
  K::Circle(cr, 0, 0, 9);
  cairo_restore(cr);
  K::SetColor(cr, K::White(0.55f));
  cairo_fill(cr);
  cairo_restore(cr);
}

void IconPainter::Hand(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  ToDesignSquare(cr, w, h);
  // A cartoon hand pointing up with its index finger; the fingertip is at the top centre,
  // which the guides place on the piece they point at.
  cairo_new_path(cr);
  cairo_move_to(cr, 38, 50);
  cairo_line_to(cr, 38, 10);
  // The tip of the index finger is at (46, 2). Each arc is joined to the point before it by a
  // straight line, which forms the sides of the fingers.
  cairo_arc(cr, 46, 10, 8, M_PI, 0);
  cairo_line_to(cr, 54, 44);
  cairo_arc(cr, 62, 46, 7.5, M_PI, 0);
  cairo_arc(cr, 75, 50, 7, M_PI, 0);
  cairo_arc(cr, 87, 56, 6.5, M_PI, 0);
  cairo_line_to(cr, 93.5, 74);
  cairo_curve_to(cr, 93.5, 90, 84, 98, 68, 98);
  cairo_line_to(cr, 52, 98);
  cairo_curve_to(cr, 40, 98, 34, 90, 26, 78);
  cairo_line_to(cr, 14, 60);
  cairo_curve_to(cr, 10, 54, 16, 47, 23, 51);
  cairo_close_path(cr);
  K::SetLinear(cr, 0, 0, 100, 100, {{0, K::Rgb(0xfff1e4)}, {1, K::Rgb(0xf2c6a4)}});
  cairo_fill_preserve(cr);
  Outline(cr, K::Rgb(0x3b2a20), 4.5);
  // Knuckle creases.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double x : {62.0, 75.0}) {
    // The creases fall at x = 55.5 and 68.5, close to where neighbouring fingers meet.
    cairo_move_to(cr, x - 6.5, 56);
    cairo_line_to(cr, x - 6.5, 64);
  }
  Outline(cr, K::Rgb(0x3b2a20, 0.6f), 3);
  // A cuff.
  K::RoundedRect(cr, 42, 92, 44, 8, 3);
  K::SetColor(cr, K::Rgb(0x4d8fe0));
  cairo_fill(cr);
  cairo_restore(cr);
}

void IconPainter::Star(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  ToDesignSquare(cr, w, h);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // A five-pointed star reaches less far down than up, so its centre is set at 54: it then spans
  // about 7 to 92.
  K::Star(cr, 50, 54, 47, 22, 5);
  K::SetLinear(cr, 0, 8, 0, 96, {{0, K::Rgb(0xfff08a)}, {0.55, K::Rgb(0xffc928)}, {1, K::Rgb(0xf49a0b)}});
  cairo_fill_preserve(cr);
  Outline(cr, K::Rgb(0xb86a05), 4);
  K::Star(cr, 48, 48, 28, 12, 5);
  K::SetLinear(cr, 0, 20, 0, 70, {{0, K::White(0.55f)}, {1, K::White(0.0f)}});
  cairo_fill(cr);
  cairo_restore(cr);
}

void IconPainter::Gear(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  ToDesignSquare(cr, w, h);
  const int teeth = 8;
  cairo_new_path(cr);
  for (int i = 0; i < teeth * 4; ++i) {
    // Four points make a tooth, two at radius 46 and two at 36, 11.25° apart. The half step
    // centres the first tooth on angle 0, with its corners at ±5.6°.
    const double a = (i - 0.5) * M_PI * 2 / (teeth * 4);
    const double r = (i % 4 < 2) ? 46 : 36;
    cairo_line_to(cr, 50 + r * std::cos(a), 50 + r * std::sin(a));
  }
  cairo_close_path(cr);
  K::Circle(cr, 50, 50, 15);
  // Leaves the inner circle open as the axle hole; the outline then follows both edges.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  K::SetLinear(cr, 0, 4, 0, 96, {{0, K::Rgb(0xffffff)}, {1, K::Rgb(0xd3dbe6)}});
  cairo_fill_preserve(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  Outline(cr, K::Rgb(0x5b6b80, 0.7f), 3);
  cairo_restore(cr);
}

void IconPainter::Restart(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  ToDesignSquare(cr, w, h);
  // A circular arrow running clockwise from the upper right round to the top, its head there
  // pointing on along the circle.
  const double cx = 50, cy = 53, r = 29;
  // 630° is the top of the circle, written past 360° so that the arc sweeps 310° and leaves a gap
  // of 50°.
  const double start = 320 * M_PI / 180, end = 630 * M_PI / 180;
  cairo_new_path(cr);
  // Stops about 3.5 units early so that the round cap stays under the arrow head.
  cairo_arc(cr, cx, cy, r, start, end - 0.12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 12);
  K::SetColor(cr, K::Rgb(0xffffff));
  cairo_stroke(cr);
  const double ex = cx + r * std::cos(end), ey = cy + r * std::sin(end);
  const double dx = -std::sin(end), dy = std::cos(end);  // clockwise along the circle
  const double nx = std::cos(end), ny = std::sin(end);   // out from the centre
  // At the top this gives a tip at (67, 24) and a base from (45, 9) to (45, 39).
  cairo_move_to(cr, ex + dx * 17, ey + dy * 17);
  cairo_line_to(cr, ex - dx * 5 + nx * 15, ey - dy * 5 + ny * 15);
  cairo_line_to(cr, ex - dx * 5 - nx * 15, ey - dy * 5 - ny * 15);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 4);
  cairo_fill_preserve(cr);
  // Stroking in the fill's own white rounds the corners and grows the head by 2 units.
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace engine
