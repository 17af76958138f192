#pragma once

namespace gallery {

// Builds a scene that shows every sprite kind the renderer paints: the board with planks, bolts
// (one of them picked up and tilted), holes and markers, the icons, a particle burst and the
// UI pieces, laid out like a level screen.
class GalleryScene {
 public:
  static void Build();
};

}  // namespace gallery
