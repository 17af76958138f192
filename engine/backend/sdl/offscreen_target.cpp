#include "engine/backend/sdl/offscreen_target.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888)),
      renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
  if (!renderer_) {
    Log::Error(std::string("Offscreen target unavailable: ") + SDL_GetError());
    return;
  }
  device_ = std::make_unique<SdlRenderDevice>(renderer_);
}

OffscreenTarget::~OffscreenTarget() {
  device_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

int OffscreenTarget::Width() const { return surface_ ? surface_->w : 0; }
int OffscreenTarget::Height() const { return surface_ ? surface_->h : 0; }

PixelImage OffscreenTarget::Capture() const {
  PixelImage image;
  if (!surface_) return image;
  image.width = surface_->w;
  image.height = surface_->h;
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&image.pixels[static_cast<size_t>(y) * image.width],
                static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch, image.width * 4);
  return image;
}

bool OffscreenTarget::SavePng(const std::string& path) const {
  const PixelImage image = Capture();
  if (image.Empty()) return false;
  cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  cairo_surface_flush(png);
  unsigned char* data = cairo_image_surface_get_data(png);
  const int stride = cairo_image_surface_get_stride(png);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < image.width; ++x) {
      // Cairo keeps premultiplied colour.
      const uint32_t p = image.At(x, y), a = p >> 24;
      auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (pre((p >> 16) & 0xff) << 16) | (pre((p >> 8) & 0xff) << 8) | pre(p & 0xff);
    }
  }
  cairo_surface_mark_dirty(png);
  const cairo_status_t status = cairo_surface_write_to_png(png, path.c_str());
  cairo_surface_destroy(png);
  if (status != CAIRO_STATUS_SUCCESS) {
    Log::Error("Could not write " + path + ": " + cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace engine
