#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_render_device.h"
#include "engine/render/pixel_image.h"

struct SDL_Surface;
struct SDL_Renderer;
typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// A picture in memory that the game draws into through SDL's software renderer: screenshots
// and tests, with no display. Its whole surface is the game area.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  SdlRenderDevice& Device() { return *device_; }
  int Width() const;
  int Height() const;
  // What was drawn, as straight-alpha pixels.
  PixelImage Capture() const;
  // Writes what was drawn as a PNG; false (and a log line) when the file cannot be written.
  bool SavePng(const std::string& path) const;

 private:
  struct SavedPixel {
    int x, y;
    uint32_t value;
  };
  uint32_t* Row(int y) const;
  static uint32_t Premultiplied(uint32_t argb);
  // Premultiplies the pixels that need it where they are, returning their old values; restores
  // them all and gives up (nothing) once more than `limit` would need it.
  std::optional<std::vector<SavedPixel>> PremultiplyInPlace(size_t limit) const;
  void Restore(std::vector<SavedPixel>& saved) const;
  // The picture as cairo keeps it, premultiplied; the caller destroys it.
  cairo_surface_t* PremultipliedCopy() const;

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderDevice> device_;
};

}  // namespace engine
