/*
 * Replaces a resting sprite's stack of draws with one prebaked picture. Get hashes the draws into
 * a key and looks for a picture; failing that, it notes the request in asked_ and bakes once the
 * same key was also asked for in the previous frame. frame_ stamps both maps, so EndFrame must run
 * once per frame: it moves the clock on, renews the bake budget and drops stale entries. The cache
 * owns its textures and the device must outlive it.
 */
#include "engine/render/posed_sprite_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// What can be seen: an eighth of a pixel, a tenth of a degree, a step of 8 bits.
constexpr float kPlaceSteps = 8.0f;
constexpr float kAngleSteps = 10.0f;
// Room around the turned boxes for the renderer's rounding of their corners.
constexpr float kMargin = 2.0f;

// Values that round to the same step share a key: at 8 steps per pixel, 10.03 and 10.05 both give
// 80, while 10.07 gives 81.
long Steps(float v, float perUnit) { return std::lround(v * perUnit); }

template <class T>
void Mix(uint64_t& hash, const T& value) {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  for (unsigned char b : bytes) hash = (hash ^ b) * 1099511628211ull;
}

// Half the width and height of the box around a rectangle turned by `degrees`.
Vec2 TurnedExtent(Vec2 size, float degrees) {
  // A 100 by 20 box turned by 90 degrees gives half extents of 10 and 50.
  const float c = std::fabs(std::cos(degrees * kDegToRad)), s = std::fabs(std::sin(degrees * kDegToRad));
  return {(size.x * c + size.y * s) * 0.5f, (size.x * s + size.y * c) * 0.5f};
}

}  // namespace

PosedSpriteCache::~PosedSpriteCache() { Clear(); }

// The key alone identifies a pose, so a new TextureDraw field that changes the look must be mixed
// in here too. The order of the draws counts.
uint64_t PosedSpriteCache::KeyOf(const std::vector<TextureDraw>& draws) {
  uint64_t hash = 1469598103934665603ull;
  for (const TextureDraw& d : draws) {
    Mix(hash, d.texture);
    for (float v : {d.centre.x, d.centre.y, d.size.x, d.size.y, d.sourceX, d.sourceY, d.sourceWidth, d.sourceHeight})
      Mix(hash, Steps(v, kPlaceSteps));
    Mix(hash, Steps(d.angleDegrees, kAngleSteps));
    for (float c : {d.tint.r, d.tint.g, d.tint.b, d.tint.a}) Mix(hash, Steps(c, 255.0f));
    Mix(hash, static_cast<int>(d.flipX) | static_cast<int>(d.flipY) << 1 | static_cast<int>(d.blend) << 2);
  }
  return hash;
}

std::optional<TextureDraw> PosedSpriteCache::Get(const std::vector<TextureDraw>& draws) {
  const uint64_t key = KeyOf(draws);
  if (auto it = pictures_.find(key); it != pictures_.end()) {
    it->second.lastUsed = frame_;
    return DrawOf(it->second);
  }
  auto [asked, first] = asked_.try_emplace(key, frame_);
  // A pose asked for in frame 10 settles in frame 11. A second request within frame 10 does not
  // count as settled.
  const bool settled = !first && asked->second == frame_ - 1;
  // Stamped even when the budget is spent, so a pose that had to wait still qualifies in the next
  // frame.
  asked->second = frame_;
  if (!settled || bakedThisFrame_ >= kBakesPerFrame) return std::nullopt;
  ++bakedThisFrame_;
  Picture picture = Bake(draws);
  // A failed bake uses up budget but stores nothing; the pose stays in asked_ and can be tried
  // again.
  if (!picture.id) return std::nullopt;
  ++bakeCount_;
  asked_.erase(key);
  picture.lastUsed = frame_;
  pictures_[key] = picture;
  return DrawOf(picture);
}

PosedSpriteCache::Picture PosedSpriteCache::Bake(const std::vector<TextureDraw>& draws) {
  Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
  for (const TextureDraw& d : draws) {
    const Vec2 e = TurnedExtent(d.size, d.angleDegrees);
    low = {std::min(low.x, d.centre.x - e.x), std::min(low.y, d.centre.y - e.y)};
    high = {std::max(high.x, d.centre.x + e.x), std::max(high.y, d.centre.y + e.y)};
  }
  Picture picture;
  // Whole pixel edges let the picture be copied without resampling: a span from 10.3 to 50.2
  // becomes 8 to 53, 45 pixels wide.
  picture.topLeft = {std::floor(low.x) - kMargin, std::floor(low.y) - kMargin};
  picture.width = static_cast<int>(std::ceil(high.x) + kMargin - picture.topLeft.x);
  picture.height = static_cast<int>(std::ceil(high.y) + kMargin - picture.topLeft.y);
  picture.id = device_.ComposeTexture(draws, static_cast<int>(picture.topLeft.x), static_cast<int>(picture.topLeft.y),
                                      picture.width, picture.height);
  return picture;
}

TextureDraw PosedSpriteCache::DrawOf(const Picture& picture) {
  TextureDraw d;
  d.texture = picture.id;
  d.size = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
  d.centre = picture.topLeft + d.size * 0.5f;
  d.tint = Color{1, 1, 1, 1};
  return d;
}

void PosedSpriteCache::EndFrame() {
  ++frame_;
  bakedThisFrame_ = 0;
  // frame_ has already moved on, so frame_ - 1 is the frame just ended and requests made in it
  // survive.
  for (auto it = asked_.begin(); it != asked_.end();) it = it->second < frame_ - 1 ? asked_.erase(it) : std::next(it);
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (frame_ - it->second.lastUsed <= kEvictAfterFrames) {
      ++it;
      continue;
    }
    device_.DestroyTexture(it->second.id);
    it = pictures_.erase(it);
  }
}

void PosedSpriteCache::Clear() {
  for (auto& [key, picture] : pictures_) device_.DestroyTexture(picture.id);
  pictures_.clear();
  asked_.clear();
}

}  // namespace engine
