#include "engine/backend/sdl/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

std::string FaceFile(const char* path) { return Resources::FindFile(path, {".ttf", ".otf"}); }

// The next code point of UTF-8 text, advancing `i`; a broken sequence reads as U+FFFD.
Uint32 NextCodePoint(const std::string& s, size_t& i) {
  // The caller must ensure i is inside the text. This byte is always consumed, so a loop over
  // broken text still moves forward.
  const auto lead = static_cast<unsigned char>(s[i++]);
  int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
  if (lead >= 0x80 && extra == 0) return 0xfffd;
  // The mask keeps the lead byte's payload bits: 0x1f, 0x0f or 0x07 for one, two or three
  // following bytes. For C3 A9 that gives 3, then 3 * 64 + 0x29 = 0xE9.
  Uint32 code = extra == 0 ? lead : lead & (0x3f >> extra);
  for (; extra > 0; --extra) {
    // The offending byte is not consumed, so the next call reads it as a fresh lead byte.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return 0xfffd;
    code = (code << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
  }
  return code;
}

// Whether `font` has every letter of `utf8` (one line: the canvas sets each line apart); a
// space needs no glyph.
bool HasEveryLetter(TTF_Font* font, const std::string& utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const Uint32 code = NextCodePoint(utf8, i);
    if (code != ' ' && !TTF_GlyphIsProvided32(font, code)) return false;
  }
  return true;
}

}  // namespace

std::string FontLibrary::MissingFaces() {
  for (const char* path : kAllFaces) {
    if (!FaceFile(path).empty()) continue;
    std::string roots;
    for (const auto& root : Resources::SearchRoots()) roots += (roots.empty() ? "" : ", ") + root;
    return std::string("The font ") + path + ".ttf is missing from the game's content (looked in " + roots + ")";
  }
  return "";
}

FontLibrary::FontLibrary() {
  if (!TTF_WasInit()) TTF_Init();
}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

TTF_Font* FontLibrary::Font(const TextStyle& style, Face face) {
  const int size = std::clamp(style.pixelSize, 4, 512);
  const auto key = std::make_tuple(size, style.bold, style.outline, face);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const char* path = face == Face::Cjk        ? kCjk
                     : face == Face::Fallback ? (style.bold ? kFallbackBold : kFallbackRegular)
                                              : (style.bold ? kDisplayBold : kDisplayRegular);
  const std::string file = FaceFile(path);
  const std::string* bytes = file.empty() ? nullptr : FaceBytes(file);
  TTF_Font* font =
      bytes ? TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, size) : nullptr;
  if (!font && !reportedMissing_) {
    reportedMissing_ = true;
    Log::Error(file.empty() ? MissingFaces() : "Cannot open the font " + file + ": " + TTF_GetError());
  }
  if (font) {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (style.outline > 0) TTF_SetFontOutline(font, style.outline);
    // The Chinese face has a single weight; its bold is drawn emboldened.
    if (face == Face::Cjk && style.bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  fonts_[key] = font;
  return font;
}

const std::string* FontLibrary::FaceBytes(const std::string& file) {
  if (auto it = faceBytes_.find(file); it != faceBytes_.end()) return &it->second;
  std::optional<std::string> bytes = Resources::ReadFile(file);
  if (!bytes) return nullptr;
  return &faceBytes_.emplace(file, std::move(*bytes)).first->second;
}

TTF_Font* FontLibrary::FaceFor(const std::string& utf8, const TextStyle& style) {
  for (Face face : {Face::Display, Face::Fallback, Face::Cjk}) {
    TTF_Font* font = Font(style, face);
    if (font && HasEveryLetter(font, utf8)) return font;
  }
  if (TTF_Font* fallback = Font(style, Face::Fallback)) return fallback;
  return Font(style, Face::Display);
}

bool FontLibrary::DisplayFaceCovers(const std::string& utf8, const TextStyle& style) {
  TTF_Font* display = Font(style, Face::Display);
  return display && FaceFor(utf8, style) == display;
}

bool FontLibrary::Provides(const std::string& utf8, const TextStyle& style) {
  TTF_Font* font = FaceFor(utf8, style);
  return font && HasEveryLetter(font, utf8);
}

PixelImage FontLibrary::Render(const std::string& utf8, const TextStyle& style) {
  PixelImage image;
  TTF_Font* font = utf8.empty() ? nullptr : FaceFor(utf8, style);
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
    // Rows are copied one by one because pitch is in bytes and may include padding beyond the
    // width.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    std::copy(row, row + image.width, image.pixels.begin() + static_cast<size_t>(y) * image.width);
  }
  SDL_FreeSurface(argb);
  return image;
}

}  // namespace engine
