#include "engine/backend/sdl/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

FontLibrary::FontLibrary() {
  if (!TTF_WasInit()) TTF_Init();
}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

TTF_Font* FontLibrary::Font(const TextStyle& style) {
  const int size = std::clamp(style.pixelSize, 4, 512);
  const auto key = std::make_tuple(size, style.bold, style.outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(style.bold ? kBold : kRegular, size);
  if (!font && !reportedMissing_) {
    reportedMissing_ = true;
    Log::Warning(std::string("Font not found: ") + (style.bold ? kBold : kRegular));
  }
  if (font && style.outline > 0) TTF_SetFontOutline(font, style.outline);
  fonts_[key] = font;
  return font;
}

PixelImage FontLibrary::Render(const std::string& utf8, const TextStyle& style) {
  PixelImage image;
  TTF_Font* font = utf8.empty() ? nullptr : Font(style);
  if (!font) return image;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return image;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!argb) return image;
  image.width = argb->w;
  image.height = argb->h;
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    std::copy(row, row + image.width, image.pixels.begin() + static_cast<size_t>(y) * image.width);
  }
  SDL_FreeSurface(argb);
  return image;
}

}  // namespace engine
