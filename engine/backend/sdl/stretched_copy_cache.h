#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/affine_blitter.h"
#include "engine/render/render_device.h"

namespace engine {

// Textures stretched to the whole-pixel size a turned draw covers and tinted, ready to be turned
// in one pass. SDL's software renderer turns a scaled, tinted texture in three: it stretches it
// to the draw's size, turns that, and blends the turned copy with the tint, allocating a surface
// for each step, every draw. A moving plank keeps its size and its tint while it swings and
// falls, so the first step is done once here, by SDL's own stretch (the picture the game is
// checked against has its filtering), with the tint folded in; the turn and the blend are then
// one bilinear pass of the blitter at one texel a pixel, as SDL's turn samples.
class StretchedCopyCache {
 public:
  // The copy of `texture` (its pixels in `source`) stretched to width × height and tinted by
  // `tint`: kept from the second painted frame in a row that asks for it, else built anew into
  // scratch pixels valid until the next call.
  PixelSpan Get(TextureId texture, const PixelSpan& source, int width, int height, Color tint);
  // Ends a painted frame: frees the copies no draw has used for a while.
  void EndFrame();
  // Forgets every copy of a texture that is being destroyed.
  void Forget(TextureId texture);
  void Clear() {
    copies_.clear();
    asked_.clear();
  }

  size_t Count() const { return copies_.size(); }
  size_t Bytes() const;

  static constexpr long kEvictAfterFrames = 30;

 private:
  struct Copy {
    TextureId texture = 0;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    long lastUsed = 0;
    bool oneColour = false;  // every texel not clear has `colour`
    uint32_t colour = 0;
    uint32_t tint = 0;
  };
  static PixelSpan SpanOf(const Copy& copy);
  static uint64_t KeyOf(TextureId texture, int width, int height, uint32_t tint);
  static void Build(Copy& copy, const PixelSpan& source, uint32_t tint);
  // Whether every texel of `source` that is not clear has one colour, and where the first is.
  static bool OneColour(const PixelSpan& source);
  static size_t FirstVisible(const PixelSpan& source);

  std::unordered_map<uint64_t, Copy> copies_;
  std::unordered_map<uint64_t, long> asked_;  // copies not kept, by the frame last asked in
  Copy scratch_;
  long frame_ = 0;
};

}  // namespace engine
