/*
 * Saves a clip by filling a temporary sibling file and then renaming it over the target.
 */
#include "tools/sound_synth/clip_file.h"

#include <cstdio>
#include <fstream>

namespace synth {

bool ClipFile::Replace(const std::string& path, const std::vector<char>& bytes) {
  const std::string partial = path + ".part";
  std::ofstream out(partial, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes buffered data, so a full disk shows up in the check below.
  out.close();
  if (!out) {
    std::remove(partial.c_str());
    return false;
  }
  return std::rename(partial.c_str(), path.c_str()) == 0;
}

}  // namespace synth
