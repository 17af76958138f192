/*
 * Stands in for the device's texture and text calls with predictable results: numbered ids, and
 * solid white blocks sized from the string.
 */
#include "engine/render/recording_device.h"

namespace testing_support {

// Ids start at 1, so 0 is never handed out, and the newest id equals the count of textures made.
engine::TextureId RecordingDevice::CreateTexture(const engine::PixelImage& image) { return ++created; }

engine::PixelImage RecordingDevice::RenderText(const std::string& utf8, const engine::TextStyle& style) {
  engine::PixelImage image;
  // Half the pixel size for each byte: "12,450" at size 32 gives 6 * 32 / 2 + 1 = 97 wide and 33
  // high. The added 1 keeps an empty string's image from having no width.
  image.width = static_cast<int>(utf8.size()) * style.pixelSize / 2 + 1;
  image.height = style.pixelSize + 1;
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0xffffffffu);
  return image;
}

}  // namespace testing_support
