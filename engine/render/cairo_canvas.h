#pragma once
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "engine/render/pixel_image.h"

namespace engine {

// A Cairo image surface of a sprite's size plus padding, painted in sprite pixels (the origin
// is the sprite's top-left corner, inside the padding) and read back as a PixelImage.
class CairoCanvas {
 public:
  CairoCanvas(int width, int height, int padding = 0);
  ~CairoCanvas();
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  cairo_t* Context() const { return cr_; }
  // Keeps the coverage and makes every pixel white, then blurs it by about `radius` pixels:
  // the soft silhouette behind shadows and halos.
  void ToBlurredSilhouette(int radius);
  // Straight-alpha pixels (Cairo keeps them premultiplied). The canvas is spent: nothing more
  // may be painted on it.
  PixelImage ToImage();

 private:
  void Release();

  int width_, height_;
  std::vector<uint32_t> pixels_;  // what the surface paints on, premultiplied until ToImage
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace engine
