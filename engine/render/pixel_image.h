#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A picture in memory: 32-bit pixels 0xAARRGGBB with straight (not premultiplied) alpha, rows top
// to bottom. What the painters produce and the drawing devices turn into textures.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  bool Empty() const { return width <= 0 || height <= 0; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace engine
