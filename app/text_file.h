#pragma once
#include <optional>
#include <string>

// Reads a file named on the command line. A folder, a missing file or a read error answers
// none with `error` saying which and why; nothing here throws.
class TextFile {
 public:
  static std::optional<std::string> Read(const std::string& path, std::string& error);
};
