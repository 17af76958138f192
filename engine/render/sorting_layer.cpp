#include "engine/render/sorting_layer.h"

#include <algorithm>
#include <set>

#include "engine/core/engine_state.h"
#include "engine/core/log.h"

namespace engine {

const std::vector<std::string>& SortingLayer::Names() {
  static const std::vector<std::string> names = {"Background", "Default", "Foreground", "UI"};
  return names;
}

int SortingLayer::DefaultIndex() { return 1; }

int SortingLayer::IndexOf(const std::string& name) {
  const auto& names = Names();
  const auto it = std::find(names.begin(), names.end(), name);
  if (it != names.end()) return static_cast<int>(it - names.begin());
  // A misspelt layer would otherwise silently reorder the scene; say so once per name and engine.
  struct Reported {
    std::set<std::string> names;
  };
  if (EngineState::Current<Reported>().names.insert(name).second)
    Log::Warning("Unknown sorting layer \"" + name + "\", drawn as Default");
  return DefaultIndex();
}

}  // namespace engine
