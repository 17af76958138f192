#include "engine/device/culture_info.h"

#include <cstdlib>
#include <optional>

#include "engine/core/engine_state.h"

namespace engine {
namespace {

struct ChosenCulture {
  std::optional<CultureInfo> culture;
};
std::optional<CultureInfo>& Chosen() { return EngineState::Current<ChosenCulture>().culture; }

// The user's locale: LC_ALL overrides every category, then the messages category, then LANG.
std::string EnvironmentLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "";
}

}  // namespace

const CultureInfo& CultureInfo::CurrentCulture() {
  if (!Chosen()) Chosen() = FromLocaleName(EnvironmentLocale());
  return *Chosen();
}

void CultureInfo::SetCurrentCulture(const CultureInfo& culture) { Chosen() = culture; }

CultureInfo CultureInfo::FromLocaleName(const std::string& locale) {
  // Codeset and modifier say nothing about the culture.
  std::string tag = locale.substr(0, locale.find_first_of(".@"));
  if (tag == "C" || tag == "POSIX") return CultureInfo("");
  for (char& c : tag)
    if (c == '_') c = '-';
  return CultureInfo(tag);
}

}  // namespace engine
