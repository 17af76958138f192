#include "engine/device/system_properties.h"

#ifdef __ANDROID__
#include <sys/system_properties.h>
#endif

#include "engine/core/engine_state.h"

namespace engine {

SystemProperties::Overrides& SystemProperties::Current() { return EngineState::Current<Overrides>(); }

std::string SystemProperties::Get(const std::string& name) {
  const auto& forced = Current().values;
  if (auto it = forced.find(name); it != forced.end()) return it->second;
  return ReadDevice(name);
}

void SystemProperties::Override(const std::string& name, const std::string& value) { Current().values[name] = value; }

#ifdef __ANDROID__
std::string SystemProperties::ReadDevice(const std::string& name) {
  char value[PROP_VALUE_MAX] = {};
  const int length = __system_property_get(name.c_str(), value);
  return length > 0 ? std::string(value, static_cast<size_t>(length)) : std::string();
}
#else
// Only Android keeps system properties.
std::string SystemProperties::ReadDevice(const std::string&) { return {}; }
#endif

}  // namespace engine
