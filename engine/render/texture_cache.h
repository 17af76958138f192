#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_painter.h"

namespace engine {

struct CachedTexture {
  TextureId id = 0;
  int width = 0;  // the sprite's own pixels, without padding
  int height = 0;
  int padding = 0;
  long lastUsed = 0;
  PaintWindow window;  // the part painted, when not the whole
};

// Sprite textures by kind, shape parameters and pixel size, painted on first use. Painting is
// the expensive step, so sizes that change every frame (a dialog popping in, a particle) do not
// each get a texture: a request draws from a larger texture of the same sprite when one exists,
// and gets an exact texture only once its size has held for two frames in a row (asking twice
// in one frame, as a sprite and its shadow may, is still one frame). Textures unused for a while
// are freed.
class TextureCache {
 public:
  explicit TextureCache(RenderDevice& device) : device_(device) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // With a window, only that part of the picture at this size (a family of its own).
  CachedTexture Get(const Sprite& sprite, int width, int height, SpriteVariant variant, const PaintWindow& window = {});
  // At this size at once, for sizes that come from a small fixed set (a widget's layout size
  // and its halves): what the size-change rules above guard against cannot happen.
  CachedTexture GetSteady(const Sprite& sprite, int width, int height, SpriteVariant variant);
  // Ends a frame: frees textures unused for kEvictAfterFrames frames.
  void EndFrame();
  void Clear();
  // Frees every texture but those of sprites shared across scenes (SpriteStyle), which the
  // usual rule frees once unused for a while.
  void ClearSceneTextures();

  size_t TextureCount() const;
  long PaintCount() const { return paintCount_; }
  // The pixels of every texture painted so far.
  long PaintedPixels() const { return paintedPixels_; }

  static constexpr long kEvictAfterFrames = 300;

 private:
  struct Family {
    std::vector<CachedTexture> sizes;
    int pendingWidth = 0, pendingHeight = 0;
    long pendingSince = -10;  // the first frame of the run in which this size was asked for
    long pendingFrame = -10;  // the last
    bool shared = false;      // of a sprite shared across scenes
  };

  static uint64_t KeyOf(const Sprite& sprite, SpriteVariant variant, const PaintWindow& window);
  CachedTexture Paint(Family& family, const Sprite& sprite, int width, int height, SpriteVariant variant,
                      const PaintWindow& window = {});
  static CachedTexture* FindExact(Family& family, int width, int height);
  static CachedTexture* FindLarger(Family& family, int width, int height);

  RenderDevice& device_;
  std::unordered_map<uint64_t, Family> families_;
  long frame_ = 0;
  long paintCount_ = 0;
  long paintedPixels_ = 0;
};

}  // namespace engine
