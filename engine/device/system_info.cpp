#include "engine/device/system_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdint>
#include <limits>

#include "engine/core/engine_state.h"
#include "engine/device/system_properties.h"

namespace engine {
namespace {

int ReportedMemoryMegabytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Both factors are widened before multiplying, since a 32-bit long would overflow: 1048576 pages
  // of 4096 bytes shift down to 4096 MiB.
  const std::uint64_t megabytes = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) >> 20;
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  return static_cast<int>(megabytes < kMax ? megabytes : kMax);
}

std::string ReportedOperatingSystem() {
  utsname names{};
  if (uname(&names) != 0) return "Unknown";
  return std::string(names.sysname) + " " + names.release + " (" + names.machine + ")";
}

constexpr PlatformKind BuiltPlatform() {
#if defined(__ANDROID__)
  return PlatformKind::Android;
#elif defined(__EMSCRIPTEN__)
  return PlatformKind::Web;
#else
  return PlatformKind::Desktop;
#endif
}

}  // namespace

SystemInfo::Overrides& SystemInfo::Current() { return EngineState::Current<Overrides>(); }

int SystemInfo::SystemMemorySize() {
  const auto& forced = Current().memoryMegabytes;
  // Presence is tested, not the value, so an override of 0 still counts.
  return forced ? *forced : ReportedMemoryMegabytes();
}

std::string SystemInfo::OperatingSystem() {
  const auto& forced = Current().operatingSystem;
  return forced ? *forced : ReportedOperatingSystem();
}

// The property is outside input: only a plain decimal number of a sane size is a level.
int SystemInfo::AndroidApiLevel() {
  const std::string value = SystemProperties::Get(kApiLevelProperty);
  if (value.empty() || value.size() > 4) return 0;
  int level = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return 0;
    level = level * 10 + (c - '0');
  }
  return level;
}

PlatformKind SystemInfo::Platform() { return Current().platform.value_or(BuiltPlatform()); }

void SystemInfo::OverrideSystemMemorySize(int megabytes) { Current().memoryMegabytes = megabytes; }
void SystemInfo::OverrideOperatingSystem(const std::string& description) { Current().operatingSystem = description; }
void SystemInfo::OverridePlatform(PlatformKind kind) { Current().platform = kind; }

}  // namespace engine
