#pragma once
#include <map>
#include <string>
#include <tuple>

#include "engine/render/pixel_image.h"
#include "engine/render/render_device.h"

struct _TTF_Font;

namespace engine {

// The UI's fonts (DejaVu Sans and its bold face, from the system) opened once per pixel size,
// and text rasterised with them into white-on-transparent pictures for the text cache.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // An empty picture when the fonts are missing (logged once) or the text is empty.
  PixelImage Render(const std::string& utf8, const TextStyle& style);

 private:
  _TTF_Font* Font(const TextStyle& style);

  std::map<std::tuple<int, bool, int>, _TTF_Font*> fonts_;
  bool reportedMissing_ = false;
};

}  // namespace engine
