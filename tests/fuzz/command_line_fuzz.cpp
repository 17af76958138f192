// The command line: the input is split at zero bytes into arguments. Every command line is taken
// or refused with a reason, and what is taken is within the limits the usage gives.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "engine/core/log.h"

namespace {

// Counts the program name too. Once the list is this long the split stops and the remaining input
// is ignored.
constexpr std::size_t kMostArguments = 64;

bool WithinLimits(const engine::DesktopOptions& d) {
  using engine::DesktopOptions;
  const bool frames = d.frames >= 0 && d.frames <= DesktopOptions::kMostFrames;
  // Exactly 0 is accepted apart from the range. The factor 0.999 leaves room for rounding at the
  // lower limit.
  const bool dt = d.fixedDt == 0 || (std::isfinite(d.fixedDt) && d.fixedDt >= DesktopOptions::kShortestFrame * 0.999 &&
                                     d.fixedDt <= DesktopOptions::kLongestFrame);
  const bool size = d.width >= DesktopOptions::kSmallestSide && d.width <= DesktopOptions::kLargestSide &&
                    d.height >= DesktopOptions::kSmallestSide && d.height <= DesktopOptions::kLargestSide;
  return frames && dt && size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A static initialiser runs once per process, so logging is switched off at the first input
  // only.
  static const bool quiet = (engine::Log::SetStderrEnabled(false), true);
  (void)quiet;
  std::vector<std::string> args{"boltfall"};
  std::string current;
  for (std::size_t i = 0; i < size && args.size() < kMostArguments; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  // An empty argument between zero bytes is kept, but an empty tail is dropped: a, 0, 0, b gives
  // "a", "" and "b".
  if (!current.empty()) args.push_back(current);
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not grow or change from here on.
  for (std::string& arg : args) argv.push_back(arg.data());
  std::string error;
  const std::optional<AppOptions> options = AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), error);
  if (!options && error.empty()) __builtin_trap();
  if (options && !WithinLimits(options->desktop)) __builtin_trap();
  // A script is accepted only together with headless mode.
  if (options && !options->script.empty() && !options->desktop.headless) __builtin_trap();
  return 0;
}
