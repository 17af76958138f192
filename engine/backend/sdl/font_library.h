#pragma once
#include <array>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/pixel_image.h"
#include "engine/render/render_device.h"

struct _TTF_Font;

namespace engine {

// The UI's fonts, read from the game's content (never from the machine's font folders, which a
// phone or a browser does not have): a rounded display face and a plain fallback face for the
// letters the display face lacks, each in a regular and a bold weight, and a Chinese face of one
// weight for the letters neither has, opened once per pixel size. Text is rasterised into
// white-on-transparent pictures for the text cache.
class FontLibrary {
 public:
  // Resource paths of the faces; the build copies them into the content folder.
  static constexpr const char* kDisplayRegular = "Fonts/Display-Regular";
  static constexpr const char* kDisplayBold = "Fonts/Display-Bold";
  static constexpr const char* kFallbackRegular = "Fonts/Fallback-Regular";
  static constexpr const char* kFallbackBold = "Fonts/Fallback-Bold";
  static constexpr const char* kCjk = "Fonts/Cjk-Regular";
  static constexpr std::array<const char*, 5> kAllFaces{kDisplayRegular, kDisplayBold, kFallbackRegular, kFallbackBold,
                                                        kCjk};

  // Empty when every face is in the content; otherwise a message naming the first missing one
  // and where it was looked for, for the start-up error.
  static std::string MissingFaces();

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // An empty picture when the fonts are missing (logged once) or the text is empty. A text is set
  // wholly in the first face that has all its letters (display, fallback, Chinese), so one line
  // never mixes two designs; one that none covers is set in the fallback face, with gaps.
  PixelImage Render(const std::string& utf8, const TextStyle& style);
  // Whether `utf8` would be set in the display face.
  bool DisplayFaceCovers(const std::string& utf8, const TextStyle& style);
  // Whether the face that sets `utf8` has every letter of it: false means a gap on screen.
  bool Provides(const std::string& utf8, const TextStyle& style);

 private:
  enum class Face { Display, Fallback, Cjk };
  _TTF_Font* Font(const TextStyle& style, Face face);
  _TTF_Font* FaceFor(const std::string& utf8, const TextStyle& style);

  // A face's file, read once through the content source; the fonts opened from it read these
  // bytes for as long as they live.
  const std::string* FaceBytes(const std::string& file);

  std::map<std::string, std::string> faceBytes_;
  std::map<std::tuple<int, bool, int, Face>, _TTF_Font*> fonts_;
  bool reportedMissing_ = false;
};

}  // namespace engine
