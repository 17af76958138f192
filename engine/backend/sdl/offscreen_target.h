#pragma once
#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_render_device.h"
#include "engine/render/pixel_image.h"

struct SDL_Surface;
struct SDL_Renderer;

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
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderDevice> device_;
};

}  // namespace engine
