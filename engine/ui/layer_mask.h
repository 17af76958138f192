#pragma once
#include <initializer_list>
#include <string>

namespace engine {

// Names of the 32 node layers, shared by rendering, physics queries and UI: 0 "Default",
// 5 "UI", 6 "Bolt", 8 "Hole", 9 to 15 "Bar1" to "Bar7"; the others have no name.
class LayerMask {
 public:
  static constexpr int kLayerCount = 32;

  // -1 for a name no layer carries.
  static int NameToLayer(const std::string& name);
  // "" for a layer without a name or out of range.
  static std::string LayerToName(int layer);
  // The bit mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string> names);
  static bool Contains(int mask, int layer) { return layer >= 0 && layer < kLayerCount && (mask >> layer) & 1; }
};

}  // namespace engine
