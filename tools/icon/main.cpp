// Paints the game's desktop icon: boltfall_icon FILE.png SIZE
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "platform/app_icon.h"

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[2]) : 0;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "usage: boltfall_icon FILE.png SIZE   (SIZE from 16 to 1024 pixels)\n");
    return 2;
  }
  // The painters read the drawing quality, which belongs to an engine.
  engine::Engine engine;
  if (!AppIcon::WritePng(argv[1], size)) {
    std::fprintf(stderr, "Cannot write the icon to %s\n", argv[1]);
    return 1;
  }
  return 0;
}
