/*
 * Sizes text by arithmetic alone and returns zero-filled pixels.
 */
#include "engine/render/null_render_device.h"

namespace engine {

PixelImage NullRenderDevice::RenderText(const std::string& utf8, const TextStyle& style) {
  PixelImage image;
  // Counts bytes, not characters: 10 bytes at pixelSize 20 give 111 × 25.
  image.width = static_cast<int>(utf8.size()) * style.pixelSize * 11 / 20 + 1;
  image.height = style.pixelSize * 6 / 5 + 1;
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0u);
  return image;
}

}  // namespace engine
