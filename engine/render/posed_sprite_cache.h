#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/render/render_device.h"

namespace engine {

// Pictures of sprites at rest, already turned to their angle, tinted and with their soft shadow
// under them, so that each is drawn as one untinted copy at its own size: the one blend that a
// software renderer does fast. Turning and tinting a texture per draw costs several times more,
// and every resting plank on the board would pay it every frame. The device composes each
// picture from the very draws it replaces, so a sprite looks the same at rest as in motion.
//
// A pose is what can be seen of a sprite's draws: their textures, their places to an eighth of a
// pixel, their angles to a tenth of a degree, sizes and tints. A pose is baked once it has held
// for two frames in a row (a moving sprite never asks twice and is drawn the ordinary way), and
// a few at most are baked in one frame so that a board coming to rest does not stall one frame.
class PosedSpriteCache {
 public:
  explicit PosedSpriteCache(RenderDevice& device) : device_(device) {}
  ~PosedSpriteCache();
  PosedSpriteCache(const PosedSpriteCache&) = delete;
  PosedSpriteCache& operator=(const PosedSpriteCache&) = delete;

  // The one draw that shows `draws` (back to front), once they have settled; nothing before.
  std::optional<TextureDraw> Get(const std::vector<TextureDraw>& draws);
  // Ends a frame: forgets poses not asked for again and frees pictures unused for a while.
  void EndFrame();
  void Clear();

  size_t PictureCount() const { return pictures_.size(); }
  long BakeCount() const { return bakeCount_; }

  static constexpr int kBakesPerFrame = 6;
  static constexpr long kEvictAfterFrames = 120;

 private:
  struct Picture {
    TextureId id = 0;
    int width = 0, height = 0;
    Vec2 topLeft;  // device pixels, whole
    long lastUsed = 0;
  };

  static uint64_t KeyOf(const std::vector<TextureDraw>& draws);
  Picture Bake(const std::vector<TextureDraw>& draws);
  static TextureDraw DrawOf(const Picture& picture);

  RenderDevice& device_;
  std::unordered_map<uint64_t, Picture> pictures_;
  std::unordered_map<uint64_t, long> asked_;  // poses asked for, by the frame they were last asked in
  long frame_ = 0;
  int bakedThisFrame_ = 0;
  long bakeCount_ = 0;
};

}  // namespace engine
