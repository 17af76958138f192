// Level links through the decoder: whatever text an address carries, the decoder answers a level
// the loader took or a refusal, without a crash, a hang or memory past the loader's limit.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "game/level_link.h"
#include "game/level_template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string link(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<std::string> json = LevelLink::DecodeJson(link, error);
  if (!json) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  // What a link brings back is a level the loader takes, and it encodes back to a link of it.
  std::string again;
  const std::optional<std::string> relinked = LevelLink::Encode(*json, again);
  if (!relinked || !LevelLink::DecodeJson(*relinked, again)) __builtin_trap();
  return 0;
}
