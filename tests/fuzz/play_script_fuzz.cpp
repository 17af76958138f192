// Play scripts through their parser: a script is taken or refused with its line named, and what
// is taken stays within the bounds a run can finish.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "harness/play_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<PlayScript> script = PlayScript::Parse(text, "fuzz.play", error);
  if (!script) {
    if (error.rfind("fuzz.play:", 0) != 0) __builtin_trap();
    return 0;
  }
  for (const PlayScript::Command& c : script->Commands()) {
    const bool bounded = std::isfinite(c.point.x) && std::isfinite(c.point.y) && std::isfinite(c.seconds) &&
                         c.seconds >= 0 && c.seconds <= 3600 && c.frames >= 0 && c.frames <= 216000;
    if (!bounded) __builtin_trap();
  }
  return 0;
}
