#pragma once
#include <map>
#include <string>

namespace engine {

// The device's named system properties ("ro.build.version.sdk" and the like), as Android keeps
// them. On a phone they are the system's own; elsewhere there are none. A value set here wins
// over the device's, for as long as the engine it was set in, so a test (or a developer trying
// out a phone's profile on the desktop) decides what the game reads.
class SystemProperties {
 public:
  // The property's value, or "" when the device has no such property.
  static std::string Get(const std::string& name);
  static void Override(const std::string& name, const std::string& value);

 private:
  struct Overrides {
    std::map<std::string, std::string> values;
  };
  static Overrides& Current();
  static std::string ReadDevice(const std::string& name);
};

}  // namespace engine
