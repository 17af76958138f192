#include "engine/backend/sdl/desktop_options.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

bool ParseInt(const std::string& text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < 0) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseSeconds(const std::string& text, float& out) {
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(v > 0.0f)) return false;
  out = v;
  return true;
}

bool ParseSize(const std::string& text, int& w, int& h) {
  int a = 0, b = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%dx%d%c", &a, &b, &tail) != 2 || a <= 0 || b <= 0) return false;
  w = a;
  h = b;
  return true;
}

}  // namespace

DesktopOptions ParseDesktopOptions(int argc, char** argv, std::vector<std::string>* rest) {
  DesktopOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    auto bad = [&](const std::string& value) { Log::Warning("Ignoring " + arg + " " + value + ": not a valid value"); };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--fullscreen") {
      o.fullScreen = true;
    } else if (arg == "--frames" && hasValue) {
      const std::string v = argv[++i];
      if (!ParseInt(v, o.frames)) bad(v);
    } else if (arg == "--screenshot" && hasValue) {
      o.screenshot = argv[++i];
    } else if (arg == "--fixed-dt" && hasValue) {
      const std::string v = argv[++i];
      if (!ParseSeconds(v, o.fixedDt)) bad(v);
    } else if (arg == "--size" && hasValue) {
      const std::string v = argv[++i];
      if (!ParseSize(v, o.width, o.height)) bad(v);
    } else if (rest) {
      rest->push_back(arg);
    }
  }
  return o;
}

}  // namespace engine
