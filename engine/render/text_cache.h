#pragma once
#include <string>
#include <unordered_map>

#include "engine/render/render_device.h"

namespace engine {

struct CachedText {
  TextureId id = 0;
  int width = 0;
  int height = 0;
  long lastUsed = 0;
};

// Rendered lines of text by string, pixel size and weight. Labels mostly show the same strings
// frame after frame, so each is rasterised once; strings unused for a while (a countdown's past
// seconds) are freed.
class TextCache {
 public:
  explicit TextCache(RenderDevice& device) : device_(device) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // An id of 0 for an empty line.
  CachedText Get(const std::string& line, const TextStyle& style);
  void EndFrame();

  size_t Count() const { return entries_.size(); }
  long RenderCount() const { return renderCount_; }
  // The pixels of every line rendered so far.
  long RenderedPixels() const { return renderedPixels_; }

  static constexpr long kEvictAfterFrames = 120;

 private:
  static std::string KeyOf(const std::string& line, const TextStyle& style);

  RenderDevice& device_;
  std::unordered_map<std::string, CachedText> entries_;
  long frame_ = 0;
  long renderCount_ = 0;
  long renderedPixels_ = 0;
};

}  // namespace engine
