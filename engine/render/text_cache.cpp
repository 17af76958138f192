#include "engine/render/text_cache.h"

namespace engine {

// The device has to outlive the cache.
TextCache::~TextCache() {
  for (auto& [key, text] : entries_) device_.DestroyTexture(text.id);
}

// The line goes last, so a colon inside it cannot blur where the style ends.
std::string TextCache::KeyOf(const std::string& line, const TextStyle& style) {
  return std::to_string(style.pixelSize) + (style.bold ? "b" : "r") + std::to_string(style.outline) + ":" + line;
}

CachedText TextCache::Get(const std::string& line, const TextStyle& style) {
  if (line.empty() || style.pixelSize <= 0) return {};
  const std::string key = KeyOf(line, style);
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second;
  }
  const PixelImage image = device_.RenderText(line, style);
  ++renderCount_;
  renderedPixels_ += static_cast<long>(image.width) * image.height;
  CachedText text{image.Empty() ? 0 : device_.CreateTexture(image), image.width, image.height, frame_};
  entries_[key] = text;
  return text;
}

void TextCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A line last used at frame 10 goes when frame_ reaches 131.
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      device_.DestroyTexture(it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
