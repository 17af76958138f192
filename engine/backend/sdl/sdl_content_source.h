#pragma once
#include "engine/resources/content_source.h"

namespace engine {

// Content read through SDL's file streams (SDL_RWFromFile). On Android they open the files packed
// into the application's assets, which the file system cannot see; elsewhere, plain files.
class SdlContentSource : public ContentSource {
 public:
  bool IsFile(const std::string& file) const override;
  std::unique_ptr<std::istream> Open(const std::string& file) const override;
};

}  // namespace engine
