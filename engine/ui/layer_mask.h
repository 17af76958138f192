#pragma once
#include <initializer_list>
#include <string>

namespace engine {

// Names of the 32 node layers, shared by rendering, physics queries and UI. The engine names
// its own two, 0 "Default" and 5 "UI"; a game names the rest it uses (Name) when it starts.
class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kUi = 5;

  // Names a layer in the current engine; out of range is ignored.
  static void Name(int layer, std::string name);
  // -1 for a name no layer carries.
  static int NameToLayer(const std::string& name);
  // "" for a layer without a name or out of range.
  static std::string LayerToName(int layer);
  // The bit mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string> names);
  static bool Contains(int mask, int layer) { return layer >= 0 && layer < kLayerCount && (mask >> layer) & 1; }
};

}  // namespace engine
