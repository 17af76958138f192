#include "engine/resources/folder_content_source.h"

#include <filesystem>
#include <fstream>

namespace engine {

bool FolderContentSource::IsFile(const std::string& file) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

std::unique_ptr<std::istream> FolderContentSource::Open(const std::string& file) const {
  auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
  if (!*in) return nullptr;
  return in;
}

}  // namespace engine
