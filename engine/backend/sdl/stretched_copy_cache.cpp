#include "engine/backend/sdl/stretched_copy_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint32_t Byte(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// c × m / 255, rounded, as SDL modulates a channel.
uint32_t Modulate(uint32_t c, uint32_t m) {
  const uint32_t t = c * m + 128;
  return (t + (t >> 8)) >> 8;
}

}  // namespace

uint64_t StretchedCopyCache::KeyOf(TextureId texture, int width, int height, uint32_t tint) {
  uint64_t h = 1469598103934665603ull;
  for (uint64_t v : {static_cast<uint64_t>(texture), static_cast<uint64_t>(width), static_cast<uint64_t>(height),
                     static_cast<uint64_t>(tint)})
    h = (h ^ v) * 1099511628211ull;
  return h;
}

PixelSpan StretchedCopyCache::Get(TextureId texture, const PixelSpan& source, int width, int height, Color tint) {
  const uint32_t packed = (Byte(tint.a) << 24) | (Byte(tint.r) << 16) | (Byte(tint.g) << 8) | Byte(tint.b);
  const uint64_t key = KeyOf(texture, width, height, packed);
  const auto fits = [&](const Copy& c) {
    return !c.pixels.empty() && c.texture == texture && c.width == width && c.height == height && c.tint == packed;
  };
  if (auto it = copies_.find(key); it != copies_.end() && fits(it->second)) {
    it->second.lastUsed = frame_;
    return SpanOf(it->second);
  }
  // Kept only for a draw asked for again the next painted frame (a plank moving): a particle
  // that changes its size every frame would leave a copy behind every frame.
  auto [asked, first] = asked_.try_emplace(key, frame_);
  const bool again = !first && asked->second == frame_ - 1;
  asked->second = frame_;
  Copy& copy = again ? copies_[key] : scratch_;
  if (again) asked_.erase(key);
  copy.texture = texture;
  copy.width = width;
  copy.height = height;
  copy.tint = packed;
  copy.lastUsed = frame_;
  Build(copy, source, packed);
  return SpanOf(copy);
}

PixelSpan StretchedCopyCache::SpanOf(const Copy& copy) {
  PixelSpan span{const_cast<uint32_t*>(copy.pixels.data()), copy.width, copy.width, copy.height};
  span.oneColour = copy.oneColour;
  span.colour = copy.colour;
  return span;
}

void StretchedCopyCache::Build(Copy& copy, const PixelSpan& source, uint32_t tint) {
  copy.pixels.assign(static_cast<size_t>(copy.width) * copy.height, 0);
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(source.pixels, source.width, source.height, 32,
                                                         source.pitch * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(copy.pixels.data(), copy.width, copy.height, 32, copy.width * 4,
                                                       SDL_PIXELFORMAT_ARGB8888);
  if (from && to) SDL_SoftStretchLinear(from, nullptr, to, nullptr);
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  if (tint != 0xffffffffu) {
    const uint32_t ta = tint >> 24, tr = (tint >> 16) & 0xff, tg = (tint >> 8) & 0xff, tb = tint & 0xff;
    for (uint32_t& p : copy.pixels)
      p = (Modulate(p >> 24, ta) << 24) | (Modulate((p >> 16) & 0xff, tr) << 16) |
          (Modulate((p >> 8) & 0xff, tg) << 8) | Modulate(p & 0xff, tb);
  }
  // A shadow is one colour throughout, and its copy is made so (stretching fades the colour of
  // its faintest rim towards the black of clear texels, a step or two of a dark colour): the
  // blitter then filters its alpha alone.
  copy.oneColour = OneColour(source);
  if (!copy.oneColour) return;
  const uint32_t first = source.pixels[FirstVisible(source)];
  copy.colour = Modulate((first >> 16) & 0xff, (tint >> 16) & 0xff) << 16 |
                Modulate((first >> 8) & 0xff, (tint >> 8) & 0xff) << 8 | Modulate(first & 0xff, tint & 0xff);
  for (uint32_t& p : copy.pixels)
    if (p >> 24) p = (p & 0xff000000u) | copy.colour;
}

bool StretchedCopyCache::OneColour(const PixelSpan& source) {
  bool seen = false;
  uint32_t colour = 0;
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x) {
      const uint32_t p = source.pixels[static_cast<ptrdiff_t>(y) * source.pitch + x];
      if ((p >> 24) == 0) continue;
      if (!seen) colour = p & 0x00ffffffu, seen = true;
      if ((p & 0x00ffffffu) != colour) return false;
    }
  return seen;
}

size_t StretchedCopyCache::FirstVisible(const PixelSpan& source) {
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x) {
      const size_t i = static_cast<size_t>(y) * source.pitch + x;
      if (source.pixels[i] >> 24) return i;
    }
  return 0;
}

void StretchedCopyCache::EndFrame() {
  ++frame_;
  for (auto it = asked_.begin(); it != asked_.end();) it = it->second < frame_ - 1 ? asked_.erase(it) : std::next(it);
  for (auto it = copies_.begin(); it != copies_.end();)
    it = frame_ - it->second.lastUsed > kEvictAfterFrames ? copies_.erase(it) : std::next(it);
}

void StretchedCopyCache::Forget(TextureId texture) {
  for (auto it = copies_.begin(); it != copies_.end();)
    it = it->second.texture == texture ? copies_.erase(it) : std::next(it);
}

size_t StretchedCopyCache::Bytes() const {
  size_t bytes = 0;
  for (const auto& [key, copy] : copies_) bytes += copy.pixels.size() * 4;
  return bytes;
}

}  // namespace engine
