#pragma once
#include <string>
#include <vector>

namespace synth {

// How a rendered clip reaches the disk, whatever its format.
class ClipFile {
 public:
  // Writes `bytes` beside `path` and renames them into place, so an interrupted build never
  // leaves a truncated clip that looks up to date. False, with nothing half-written left behind,
  // when the file cannot be written.
  static bool Replace(const std::string& path, const std::vector<char>& bytes);
};

}  // namespace synth
