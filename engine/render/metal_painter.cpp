#include "engine/render/metal_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/paint_kit.h"

namespace engine {
namespace {
using K = PaintKit;
}  // namespace

void MetalPainter::Slot(cairo_t* cr, double cx, double cy, double r, double angle) {
  const double len = r * 0.62, width = r * 0.2;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  // The groove: dark inside, with a lit lower lip so it reads as cut into the dome.
  K::RoundedRect(cr, -len, -width * 0.5, 2 * len, width, width * 0.5);
  K::SetLinear(cr, 0, -width * 0.5, 0, width * 0.5,
               {{0, K::Rgb(0x2a2f38)}, {0.6, K::Rgb(0x4a525e)}, {1, K::Rgb(0xc9d1dc)}});
  cairo_fill(cr);
  cairo_restore(cr);
}

void MetalPainter::BoltHead(cairo_t* cr, double cx, double cy, double r, bool singleSlot) {
  // Rim: a darker ring that separates the head from whatever is under it.
  K::Circle(cr, cx, cy, r);
  K::SetLinear(cr, cx - r, cy - r, cx + r, cy + r,
               {{0, K::Rgb(0xeef2f7)}, {0.5, K::Rgb(0x9aa4b1)}, {1, K::Rgb(0x4d5562)}});
  cairo_fill(cr);
  // Dome: a radial gradient with its bright spot up and to the left.
  const double inner = r * 0.86;
  K::Circle(cr, cx, cy, inner);
  K::SetRadial(cr, cx - inner * 0.35, cy - inner * 0.4, cx, cy, inner * 1.05,
               {{0, K::Rgb(0xffffff)}, {0.35, K::Rgb(0xd6dde6)}, {0.8, K::Rgb(0x9ba6b4)}, {1, K::Rgb(0x77818f)}});
  cairo_fill(cr);
  if (singleSlot) {
    Slot(cr, cx, cy, inner, -M_PI / 5);
  } else {
    Slot(cr, cx, cy, inner, M_PI / 4);
    Slot(cr, cx, cy, inner, -M_PI / 4);
  }
  // A soft specular crescent along the upper left of the dome.
  cairo_save(cr);
  K::Circle(cr, cx, cy, inner * 0.92);
  cairo_clip(cr);
  K::Circle(cr, cx - inner * 0.18, cy - inner * 0.22, inner * 0.8);
  cairo_set_line_width(cr, std::max(0.8, inner * 0.08));
  K::SetLinear(cr, cx - inner, cy - inner, cx, cy, {{0, K::White(0.7f)}, {1, K::White(0.0f)}});
  cairo_stroke(cr);
  cairo_restore(cr);
  K::Circle(cr, cx, cy, r - 0.5);
  cairo_set_line_width(cr, std::max(0.8, r * 0.05));
  K::SetColor(cr, K::Rgb(0x3a414c, 0.8f));
  cairo_stroke(cr);
}

void MetalPainter::Bolt(cairo_t* cr, const Sprite& sprite, double w, double h) {
  cairo_save(cr);
  // The head is round even in a stretched rect; a tilted bolt is foreshortened by the drawer.
  const double r = std::min(w, h) * 0.5;
  cairo_translate(cr, w * 0.5, h * 0.5);
  cairo_scale(cr, w / (2 * r), h / (2 * r));
  BoltHead(cr, 0, 0, r, sprite.variant == 1);
  cairo_restore(cr);
}

void MetalPainter::Shank(cairo_t* cr, double w, double h) {
  const double tip = std::min(h * 0.3, w * 0.9);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, w, 0);
  cairo_line_to(cr, w, h - tip);
  cairo_line_to(cr, w * 0.5, h);
  cairo_line_to(cr, 0, h - tip);
  cairo_close_path(cr);
  // A cylinder lit from the left.
  K::SetLinear(cr, 0, 0, w, 0,
               {{0, K::Rgb(0xc3cad4)}, {0.3, K::Rgb(0xf7f9fb)}, {0.7, K::Rgb(0x9aa3af)}, {1, K::Rgb(0x5e6671)}});
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  const double pitch = std::max(3.0, w * 0.32);
  cairo_set_line_width(cr, std::max(1.0, pitch * 0.3));
  K::SetColor(cr, K::Rgb(0x3f4650, 0.55f));
  for (double y = pitch * 0.5; y < h; y += pitch) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y + pitch * 0.45);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void MetalPainter::BoardHole(cairo_t* cr, double w, double h) {
  const double cx = w * 0.5, cy = h * 0.5, r = std::min(w, h) * 0.5;
  // Steel grommet around the hole.
  K::Circle(cr, cx, cy, r);
  K::SetLinear(cr, cx - r, cy - r, cx + r, cy + r, {{0, K::Rgb(0x8b6a48)}, {1, K::Rgb(0xf6e6cc)}});
  cairo_fill(cr);
  const double rim = r * 0.86;
  K::Circle(cr, cx, cy, rim);
  K::SetLinear(cr, cx - rim, cy - rim, cx + rim, cy + rim,
               {{0, K::Rgb(0xf4f6f9)}, {0.45, K::Rgb(0xb7bfca)}, {1, K::Rgb(0x5f6773)}});
  cairo_fill(cr);
  // The hole itself: deep, with the shadow of the rim falling into it from the top left.
  const double hole = r * 0.64;
  K::Circle(cr, cx, cy, hole);
  K::SetRadial(cr, cx + hole * 0.25, cy + hole * 0.3, cx, cy, hole,
               {{0, K::Rgb(0x3b2a22)}, {0.7, K::Rgb(0x24180f)}, {1, K::Rgb(0x120a05)}});
  cairo_fill(cr);
  K::Circle(cr, cx, cy, hole);
  cairo_set_line_width(cr, std::max(0.8, r * 0.05));
  K::SetColor(cr, K::Rgb(0x4f5661, 0.9f));
  cairo_stroke(cr);
}

void MetalPainter::Coin(cairo_t* cr, double w, double h) {
  const double cx = w * 0.5, cy = h * 0.5, r = std::min(w, h) * 0.5;
  K::Circle(cr, cx, cy, r);
  K::SetLinear(cr, cx, cy - r, cx, cy + r, {{0, K::Rgb(0xffe27a)}, {1, K::Rgb(0xc9780f)}});
  cairo_fill(cr);
  const double face = r * 0.8;
  K::Circle(cr, cx, cy, face);
  K::SetRadial(cr, cx - face * 0.3, cy - face * 0.35, cx, cy, face,
               {{0, K::Rgb(0xfff6c4)}, {0.45, K::Rgb(0xffcf3d)}, {1, K::Rgb(0xe79a12)}});
  cairo_fill(cr);
  // An embossed star on the face.
  K::Star(cr, cx, cy + face * 0.04, face * 0.58, face * 0.26, 5);
  K::SetColor(cr, K::Rgb(0xc27708, 0.9f));
  cairo_fill(cr);
  K::Star(cr, cx - face * 0.03, cy, face * 0.55, face * 0.24, 5);
  K::SetLinear(cr, cx, cy - face * 0.5, cx, cy + face * 0.5, {{0, K::Rgb(0xfff3b0)}, {1, K::Rgb(0xffc22e)}});
  cairo_fill(cr);
  K::Circle(cr, cx, cy, r - 0.5);
  cairo_set_line_width(cr, std::max(1.0, r * 0.06));
  K::SetColor(cr, K::Rgb(0xa35d06));
  cairo_stroke(cr);
}

void MetalPainter::ScrewIcon(cairo_t* cr, double w, double h) {
  const double m = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, w * 0.5, h * 0.5);
  cairo_rotate(cr, -M_PI / 4);
  // Threaded shank below the head, pointing down and to the right.
  const double shankW = m * 0.2, shankL = m * 0.62;
  cairo_move_to(cr, -shankW * 0.5, -m * 0.1);
  cairo_line_to(cr, shankW * 0.5, -m * 0.1);
  cairo_line_to(cr, shankW * 0.5, shankL - shankW);
  cairo_line_to(cr, 0, shankL);
  cairo_line_to(cr, -shankW * 0.5, shankL - shankW);
  cairo_close_path(cr);
  K::SetLinear(cr, -shankW, 0, shankW, 0, {{0, K::Rgb(0xf1f4f8)}, {0.5, K::Rgb(0xaab3bf)}, {1, K::Rgb(0x5c6470)}});
  cairo_fill(cr);
  cairo_set_line_width(cr, std::max(1.0, m * 0.03));
  K::SetColor(cr, K::Rgb(0x4a515c, 0.85f));
  for (double y = 0; y < shankL - shankW; y += m * 0.09) {
    cairo_move_to(cr, -shankW * 0.5, y);
    cairo_line_to(cr, shankW * 0.5, y + m * 0.05);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  const double r = m * 0.24;
  const double hx = w * 0.5 - m * 0.14, hy = h * 0.5 - m * 0.14;
  BoltHead(cr, hx, hy, r, false);
}

}  // namespace engine
