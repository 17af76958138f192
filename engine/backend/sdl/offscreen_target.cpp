#include "engine/backend/sdl/offscreen_target.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Up to one pixel in this many may be premultiplied in place for a PNG.
constexpr size_t kMostPixelsSaved = 64;

}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height)
    : surface_(
          SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888)),
      renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
  if (!renderer_) {
    Log::Error(std::string("Offscreen target unavailable: ") + SDL_GetError());
    return;
  }
  device_ = std::make_unique<SdlRenderDevice>(renderer_);
  device_->SetFrameSurface(surface_);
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

uint32_t* OffscreenTarget::Row(int y) const {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
}

std::optional<std::vector<OffscreenTarget::SavedPixel>> OffscreenTarget::PremultiplyInPlace(size_t limit) const {
  std::vector<SavedPixel> saved;
  for (int y = 0; y < surface_->h; ++y) {
    uint32_t* row = Row(y);
    for (int x = 0; x < surface_->w; ++x) {
      const uint32_t pre = Premultiplied(row[x]);
      if (pre == row[x]) continue;
      if (saved.size() == limit) {
        Restore(saved);
        return std::nullopt;
      }
      saved.push_back({x, y, row[x]});
      row[x] = pre;
    }
  }
  saved.shrink_to_fit();
  return saved;
}

void OffscreenTarget::Restore(std::vector<SavedPixel>& saved) const {
  for (const SavedPixel& p : saved) Row(p.y)[p.x] = p.value;
  saved.clear();
}

uint32_t OffscreenTarget::Premultiplied(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 0xff) return p;
  auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (pre((p >> 16) & 0xff) << 16) | (pre((p >> 8) & 0xff) << 8) | pre(p & 0xff);
}

cairo_surface_t* OffscreenTarget::PremultipliedCopy() const {
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, surface_->w, surface_->h);
  cairo_surface_flush(copy);
  unsigned char* data = cairo_image_surface_get_data(copy);
  const int stride = cairo_image_surface_get_stride(copy);
  for (int y = 0; y < surface_->h; ++y) {
    const uint32_t* from = Row(y);
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < surface_->w; ++x) row[x] = Premultiplied(from[x]);
  }
  cairo_surface_mark_dirty(copy);
  return copy;
}

bool OffscreenTarget::SavePng(const std::string& path) const {
  if (!surface_) return false;
  // Cairo keeps premultiplied colour, which for opaque pixels is the colour itself. A frame is
  // opaque but for a few edge pixels that blending left a step short: those are premultiplied in
  // place and put back afterwards, and the PNG is written from the target's own pixels, sparing
  // a full-size copy (8 MB at 1080 × 1920) at the moment the game's memory is at its highest. A
  // picture with much translucency is copied after all.
  const size_t pixels = static_cast<size_t>(surface_->w) * surface_->h;
  std::optional<std::vector<SavedPixel>> saved;
  if (surface_->pitch == cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, surface_->w))
    saved = PremultiplyInPlace(pixels / kMostPixelsSaved);
  cairo_surface_t* png =
      saved ? cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface_->pixels), CAIRO_FORMAT_ARGB32,
                                                  surface_->w, surface_->h, surface_->pitch)
            : PremultipliedCopy();
  const cairo_status_t status = cairo_surface_write_to_png(png, path.c_str());
  cairo_surface_destroy(png);
  if (saved) Restore(*saved);
  if (status != CAIRO_STATUS_SUCCESS) {
    Log::Error("Could not write " + path + ": " + cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace engine
