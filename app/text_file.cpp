#include "app/text_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::optional<std::string> TextFile::Read(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = std::filesystem::exists(path, ec) ? path + " is not a file" : "There is no file " + path;
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "Cannot open " + path;
    return std::nullopt;
  }
  // Copying the stream buffer reports a failed read in the stream's state rather than by an
  // exception, as the stream iterators would.
  std::ostringstream text;
  if (in.peek() != std::ifstream::traits_type::eof()) text << in.rdbuf();
  if (in.bad() || text.fail()) {
    error = "Cannot read " + path;
    return std::nullopt;
  }
  return text.str();
}
