#include "engine/render/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/quality_settings.h"
#include "engine/render/sprite_style.h"

namespace engine {
namespace {

// A texture may be shrunk by up to this much when drawn; more and its lines grow too thin.
constexpr float kMaxDownscale = 1.6f;

// Mixes bytes in order, so the same values added in another order give another key. It reads raw
// memory: T must be trivially copyable and free of padding bytes, which could differ between equal
// values.
class KeyHasher {
 public:
  template <class T>
  void Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 1469598103934665603ull;
};

// Sizes on a ladder of quarter octaves, so that a growing sprite paints a handful of textures
// rather than one per frame.
int LadderAbove(int pixels) {
  // For 100 pixels, log2 is 6.64, times 4 is 26.6, rounded up is 27, and 2^(27/4) = 107.6 gives
  // 108.
  const float steps = std::ceil(std::log2(static_cast<float>(std::max(pixels, 1))) * 4.0f);
  return static_cast<int>(std::ceil(std::exp2(steps / 4.0f)));
}

}  // namespace

TextureCache::~TextureCache() { Clear(); }

// The pixel size stays out, since it tells a family's members apart. A sprite field that changes
// the picture has to be added here, or different sprites would share textures. With the quality
// level in the key, a change of quality starts new families and the old ones age out.
uint64_t TextureCache::KeyOf(const Sprite& sprite, SpriteVariant variant, const PaintWindow& window) {
  KeyHasher h;
  if (!window.IsWhole()) {
    h.Add(window.x);
    h.Add(window.y);
    h.Add(window.width);
    h.Add(window.height);
  }
  h.Add(sprite.kind);
  h.Add(variant);
  h.Add(QualitySettings::GetQualityLevel());
  h.Add(sprite.size);
  h.Add(sprite.cornerRadius);
  h.Add(sprite.holeRadius);
  h.Add(sprite.seed);
  h.Add(sprite.variant);
  for (const Vec2& hole : sprite.holes) h.Add(hole);
  return h.Value();
}

CachedTexture* TextureCache::FindExact(Family& family, int width, int height) {
  // One pixel of slack keeps rounding jitter from painting near-duplicates.
  for (auto& t : family.sizes)
    if (std::abs(t.width - width) <= 1 && std::abs(t.height - height) <= 1) return &t;
  return nullptr;
}

CachedTexture* TextureCache::FindLarger(Family& family, int width, int height) {
  CachedTexture* best = nullptr;
  for (auto& t : family.sizes) {
    // For a width of 100, textures 100 to 161 wide pass; the narrowest wins, as it shrinks least.
    const bool fits = t.width >= width && t.height >= height && t.width <= width * kMaxDownscale + 1;
    if (fits && (!best || t.width < best->width)) best = &t;
  }
  return best;
}

CachedTexture TextureCache::Get(const Sprite& sprite, int width, int height, SpriteVariant variant,
                                const PaintWindow& window) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  Family& family = families_[KeyOf(sprite, variant, window)];
  if (CachedTexture* exact = FindExact(family, width, height)) {
    exact->lastUsed = frame_;
    return *exact;
  }
  // A part stands for nothing but itself at its own size.
  if (!window.IsWhole()) return Paint(family, sprite, width, height, variant, window);
  const bool sameSize = family.pendingWidth == width && family.pendingHeight == height;
  if (!sameSize || family.pendingFrame < frame_ - 1) family.pendingSince = frame_;
  family.pendingWidth = width;
  family.pendingHeight = height;
  family.pendingFrame = frame_;
  const bool settled = family.pendingSince < frame_;
  if (!settled) {
    if (CachedTexture* larger = FindLarger(family, width, height)) {
      larger->lastUsed = frame_;
      return *larger;
    }
    if (!family.sizes.empty()) {
      // Changing size with nothing larger to shrink from: paint a rung above, to shrink from
      // while it keeps growing.
      const int rung = LadderAbove(std::max(width, height));
      const float k = static_cast<float>(rung) / static_cast<float>(std::max(width, height));
      return Paint(family, sprite, static_cast<int>(std::ceil(width * k)), static_cast<int>(std::ceil(height * k)),
                   variant);
    }
  }
  return Paint(family, sprite, width, height, variant);
}

CachedTexture TextureCache::GetSteady(const Sprite& sprite, int width, int height, SpriteVariant variant) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  Family& family = families_[KeyOf(sprite, variant, {})];
  if (CachedTexture* exact = FindExact(family, width, height)) {
    exact->lastUsed = frame_;
    return *exact;
  }
  return Paint(family, sprite, width, height, variant);
}

CachedTexture TextureCache::Paint(Family& family, const Sprite& sprite, int width, int height, SpriteVariant variant,
                                  const PaintWindow& window) {
  PaintedSprite painted = SpritePainter::Paint(sprite, width, height, variant, window);
  ++paintCount_;
  paintedPixels_ += static_cast<long>(painted.image.width) * painted.image.height;
  CachedTexture t;
  t.id = device_.CreateTexture(painted.image);
  t.width = width;
  t.height = height;
  t.padding = painted.padding;
  t.lastUsed = frame_;
  t.window = window;
  family.shared = SpriteStyle::For(sprite.kind).sharedAcrossScenes;
  family.sizes.push_back(t);
  return family.sizes.back();
}

void TextureCache::EndFrame() {
  ++frame_;
  for (auto it = families_.begin(); it != families_.end();) {
    auto& sizes = it->second.sizes;
    // remove_if calls its predicate once per element, so each stale texture is destroyed once.
    sizes.erase(std::remove_if(sizes.begin(), sizes.end(),
                               [&](const CachedTexture& t) {
                                 if (frame_ - t.lastUsed <= kEvictAfterFrames) return false;
                                 device_.DestroyTexture(t.id);
                                 return true;
                               }),
                sizes.end());
    it = sizes.empty() && frame_ - it->second.pendingFrame > kEvictAfterFrames ? families_.erase(it) : std::next(it);
  }
}

void TextureCache::Clear() {
  for (auto& [key, family] : families_)
    for (auto& t : family.sizes) device_.DestroyTexture(t.id);
  families_.clear();
}

void TextureCache::ClearSceneTextures() {
  for (auto it = families_.begin(); it != families_.end();) {
    if (it->second.shared) {
      ++it;
      continue;
    }
    for (auto& t : it->second.sizes) device_.DestroyTexture(t.id);
    it = families_.erase(it);
  }
}

size_t TextureCache::TextureCount() const {
  size_t n = 0;
  for (auto& [key, family] : families_) n += family.sizes.size();
  return n;
}

}  // namespace engine
