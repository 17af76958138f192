#include "platform/app_icon.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/pixel_image.h"
#include "engine/render/sprite_painter.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Lays a painted sprite onto the tile, tinted, with its centre at (x, y), turned by `degrees`.
void Place(cairo_t* cr, const engine::PaintedSprite& painted, double x, double y, double degrees, uint32_t tint) {
  const engine::PixelImage& image = painted.image;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  cairo_surface_flush(surface);
  auto* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const double tr = ((tint >> 16) & 0xff) / 255.0, tg = ((tint >> 8) & 0xff) / 255.0, tb = (tint & 0xff) / 255.0;
  for (int row = 0; row < image.height; ++row) {
    auto* out = reinterpret_cast<uint32_t*>(data + row * stride);
    for (int col = 0; col < image.width; ++col) {
      const uint32_t p = image.At(col, row);
      const double a = (p >> 24) / 255.0;
      auto channel = [&](int shift, double t) {
        return static_cast<uint32_t>(std::lround(((p >> shift) & 0xff) * t * a));
      };
      out[col] = (p & 0xff000000u) | channel(16, tr) << 16 | channel(8, tg) << 8 | channel(0, tb);
    }
  }
  cairo_surface_mark_dirty(surface);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, degrees * kPi / 180.0);
  cairo_set_source_surface(cr, surface, -image.width / 2.0, -image.height / 2.0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(surface);
}

engine::PaintedSprite Paint(engine::SpriteKind kind, engine::Vec2 size, int width, int height) {
  engine::Sprite sprite;
  sprite.kind = kind;
  sprite.size = size;
  if (kind == engine::SpriteKind::Plank) {
    // Two holes at the ends, as on the board; the bolt goes into the upper one.
    sprite.holes = {{-size.x / 2 + 0.5f, 0}, {size.x / 2 - 0.5f, 0}};
    sprite.holeRadius = 0.435f;
    sprite.seed = 7;
  }
  return engine::SpritePainter::Paint(sprite, width, height, engine::SpriteVariant::Body);
}

}  // namespace

namespace {

// The icon painted on a new Cairo surface (premultiplied alpha), which the caller destroys.
cairo_surface_t* PaintSurface(int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  const double s = size;
  // The tile: the board's warm wood tone with a darker rim.
  const double r = s * 0.2, m = s * 0.04;
  cairo_new_sub_path(cr);
  cairo_arc(cr, s - m - r, m + r, r, -kPi / 2, 0);
  cairo_arc(cr, s - m - r, s - m - r, r, 0, kPi / 2);
  cairo_arc(cr, m + r, s - m - r, r, kPi / 2, kPi);
  cairo_arc(cr, m + r, m + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.93, 0.80, 0.60);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, s * 0.035);
  cairo_set_source_rgb(cr, 0.55, 0.34, 0.18);
  cairo_stroke(cr);

  // A plank 3 units long hanging from its upper hole, the bolt in that hole.
  const int unit = size / 4;
  const engine::PaintedSprite plank = Paint(engine::SpriteKind::Plank, {3.0f, 1.0f}, unit * 3, unit);
  const engine::PaintedSprite bolt = Paint(engine::SpriteKind::Bolt, {0.9f, 0.9f}, unit * 9 / 10, unit * 9 / 10);
  const double angle = 60;
  const double pivotX = s * 0.36, pivotY = s * 0.3;
  const double half = unit * 1.0;  // from the plank's centre to its end hole
  Place(cr, plank, pivotX + half * std::cos(angle * kPi / 180), pivotY + half * std::sin(angle * kPi / 180), angle,
        0xe2a65f);
  Place(cr, bolt, pivotX, pivotY, 0, 0xffffff);

  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

}  // namespace

engine::PixelImage AppIcon::Paint(int size) {
  cairo_surface_t* surface = PaintSurface(size);
  engine::PixelImage image;
  image.width = image.height = size;
  image.pixels.resize(static_cast<size_t>(size) * size);
  const auto* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int row = 0; row < size; ++row) {
    const auto* in = reinterpret_cast<const uint32_t*>(data + row * stride);
    for (int col = 0; col < size; ++col) {
      // Cairo keeps premultiplied colour; a PixelImage holds straight.
      const uint32_t p = in[col];
      const uint32_t a = p >> 24;
      auto channel = [&](int shift) {
        return a == 0 ? 0u : static_cast<uint32_t>(std::min<long>(255, std::lround(((p >> shift) & 0xff) * 255.0 / a)));
      };
      image.pixels[static_cast<size_t>(row) * size + col] = a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
    }
  }
  cairo_surface_destroy(surface);
  return image;
}

bool AppIcon::WritePng(const std::string& file, int size) {
  cairo_surface_t* surface = PaintSurface(size);
  const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}
