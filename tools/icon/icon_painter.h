#pragma once
#include <string>

// The game's icon: a plank hanging on a bolt over the board, on a rounded tile.
class IconPainter {
 public:
  // Writes a square PNG of `size` pixels; false when it cannot be written.
  static bool WritePng(const std::string& file, int size);
};
