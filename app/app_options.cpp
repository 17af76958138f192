#include "app/app_options.h"

#include <cstdlib>
#include <vector>

namespace {

bool ParseLevel(const std::string& text, int& level) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 1 || value > 119) return false;
  level = static_cast<int>(value);
  return true;
}

}  // namespace

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error) {
  AppOptions options;
  std::vector<std::string> rest;
  options.desktop = engine::ParseDesktopOptions(argc, argv, &rest);
  for (size_t i = 0; i < rest.size(); ++i) {
    const std::string& arg = rest[i];
    const bool hasValue = i + 1 < rest.size();
    if (arg == "--level" && hasValue) {
      if (!ParseLevel(rest[++i], options.level)) {
        error = "--level needs a level number from 1 to 119, not \"" + rest[i] + "\"";
        return std::nullopt;
      }
    } else if (arg == "--script" && hasValue) {
      options.script = rest[++i];
    } else if (arg == "--stats" && hasValue) {
      options.statsFile = rest[++i];
    } else if (arg == "--log" && hasValue) {
      options.logFile = rest[++i];
    } else if (arg == "--data-dir" && hasValue) {
      options.dataDir = rest[++i];
    } else if (arg == "--grant-videos") {
      options.grantVideos = true;
    } else {
      error = "Unknown or incomplete option \"" + arg + "\"";
      return std::nullopt;
    }
  }
  // A script plays without a window.
  if (!options.script.empty()) options.desktop.headless = true;
  return options;
}

const char* AppOptions::Usage() {
  return "usage: boltfall [--headless] [--frames N] [--fixed-dt S] [--screenshot FILE] [--size WxH] [--fullscreen]\n"
         "                [--level N] [--script FILE] [--stats FILE] [--log FILE] [--data-dir DIR]\n"
         "                [--grant-videos]\n";
}
