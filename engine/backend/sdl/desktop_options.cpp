#include "engine/backend/sdl/desktop_options.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// Whole text as a number: strtol would stop at the first stray letter, and past the range of
// long it answers the largest long, which errno tells apart.
bool ParseWhole(const std::string& text, long low, long high, long& out) {
  // strtol would skip leading spaces and accept a plus sign, so " 5" and "+5" are turned away
  // here. The cast matters because isdigit is undefined for negative char values.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so a stale ERANGE would refuse
  // a good number.
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  // For "12x" end stops at the x; for a lone "-" nothing is converted and end stays on the dash,
  // so both are refused.
  if (*end != '\0' || errno == ERANGE || v < low || v > high) return false;
  out = v;
  return true;
}

bool ParseFrames(const std::string& text, DesktopOptions& o) {
  long v = 0;
  if (!ParseWhole(text, 1, DesktopOptions::kMostFrames, v)) return false;
  o.frames = static_cast<int>(v);
  return true;
}

// Read as a double first, so that 1e39 is too long a frame rather than a float infinity.
bool ParseFrameTime(const std::string& text, DesktopOptions& o) {
  if (text.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The isfinite test is needed for "nan", which compares false against both bounds and would
  // otherwise pass.
  if (*end != '\0' || !std::isfinite(v) || v < DesktopOptions::kShortestFrame || v > DesktopOptions::kLongestFrame)
    return false;
  o.fixedDt = static_cast<float>(v);
  return true;
}

bool ParseSize(const std::string& text, DesktopOptions& o) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  long w = 0, h = 0;
  if (!ParseWhole(text.substr(0, x), DesktopOptions::kSmallestSide, DesktopOptions::kLargestSide, w) ||
      !ParseWhole(text.substr(x + 1), DesktopOptions::kSmallestSide, DesktopOptions::kLargestSide, h))
    return false;
  o.width = static_cast<int>(w);
  o.height = static_cast<int>(h);
  o.sizeChosen = true;
  return true;
}

bool ParseScreenshot(const std::string& text, DesktopOptions& o) {
  // Stored even when empty; the false result makes the caller drop the copy it was written to.
  o.screenshot = text;
  return !text.empty();
}

struct ValueOption {
  const char* name;
  bool (*parse)(const std::string& text, DesktopOptions& o);
  const char* wanted;  // said when the value is refused
};

// The ranges in these texts, and in Usage, are typed by hand: change them together with the limits
// in DesktopOptions.
const ValueOption kValueOptions[] = {
    {"--frames", ParseFrames, "a whole number of frames from 1 to 10000000"},
    {"--fixed-dt", ParseFrameTime, "a frame time in seconds from 0.001 to 1"},
    {"--size", ParseSize, "a size WxH with each side from 16 to 4096 pixels"},
    {"--screenshot", ParseScreenshot, "a file name"},
};

const ValueOption* FindValueOption(const std::string& name) {
  for (const ValueOption& option : kValueOptions)
    if (name == option.name) return &option;
  return nullptr;
}

}  // namespace

const char* DesktopOptions::Usage() {
  return "  --headless          run without a window (1/60 s frames unless --fixed-dt)\n"
         "  --frames N          stop after N frames, 1 to 10000000\n"
         "  --fixed-dt S        every frame advances the game S seconds, 0.001 to 1\n"
         "  --screenshot FILE   write the last frame as a PNG\n"
         "  --size WxH          window or picture size, each side 16 to 4096 (default 540x960)\n"
         "  --fullscreen        start in full screen (F11 switches)\n";
}

DesktopOptions ParseDesktopOptions(int argc, char** argv, std::vector<std::string>* rest, std::string* error) {
  DesktopOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const ValueOption* valued = FindValueOption(arg);
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--fullscreen") {
      o.fullScreen = true;
    } else if (valued && i + 1 < argc) {
      const std::string value = argv[++i];
      DesktopOptions parsed = o;
      if (valued->parse(value, parsed)) {
        o = parsed;
        continue;
      }
      const std::string why = arg + " needs " + valued->wanted + ", not \"" + value + "\"";
      if (!error)
        Log::Warning("Ignoring " + why);
      else if (error->empty())
        *error = why;
    } else if (rest) {
      rest->push_back(arg);
    }
  }
  return o;
}

}  // namespace engine
