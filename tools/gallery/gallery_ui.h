#pragma once

namespace gallery {

// The UI half of the gallery: a HUD across the top (coins, level, settings and restart), the tool
// buttons, and a dialog panel with a title, a switch, a filled bar and a button.
class GalleryUi {
 public:
  static void Build();
};

}  // namespace gallery
