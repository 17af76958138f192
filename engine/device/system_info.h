#pragma once
#include <optional>
#include <string>

#include "engine/device/platform_kind.h"

namespace engine {

// What the device says about itself. Each value can be overridden, so a test (or a developer
// trying out a phone's profile on the desktop) decides what the game sees; an override lasts
// as long as the engine it was made in.
class SystemInfo {
 public:
  // Physical memory in whole megabytes (MiB), rounded down.
  static int SystemMemorySize();
  // One line naming the operating system and its version, e.g. "Linux 6.1.0 (x86_64)".
  static std::string OperatingSystem();
  static PlatformKind Platform();
  // The Android API level, as the system reports it in the property "ro.build.version.sdk";
  // 0 where there is none or it is not a plain number (off Android, or a damaged value).
  static int AndroidApiLevel();
  static constexpr const char* kApiLevelProperty = "ro.build.version.sdk";

  static void OverrideSystemMemorySize(int megabytes);
  static void OverrideOperatingSystem(const std::string& description);
  static void OverridePlatform(PlatformKind kind);

 private:
  struct Overrides {
    std::optional<int> memoryMegabytes;
    std::optional<std::string> operatingSystem;
    std::optional<PlatformKind> platform;
  };
  static Overrides& Current();
};

}  // namespace engine
