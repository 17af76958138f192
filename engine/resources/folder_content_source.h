#pragma once
#include "engine/resources/content_source.h"

namespace engine {

// Content read from folders of the file system: the desktop's and the tests'.
class FolderContentSource : public ContentSource {
 public:
  bool IsFile(const std::string& file) const override;
  std::unique_ptr<std::istream> Open(const std::string& file) const override;
};

}  // namespace engine
