#pragma once
#include <string>

#include "engine/render/pixel_image.h"

// The game's icon: a plank hanging on a bolt over the board, on a rounded tile. The same picture
// is the desktop entry's icon (written by tools/icon at build time) and the window's.
class AppIcon {
 public:
  // A square picture of `size` pixels.
  static engine::PixelImage Paint(int size);
  // Writes it as a PNG; false when it cannot be written.
  static bool WritePng(const std::string& file, int size);
};
