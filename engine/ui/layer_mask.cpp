#include "engine/ui/layer_mask.h"

#include <array>
#include <utility>

#include "engine/core/engine_state.h"

namespace engine {
namespace {

struct LayerNames {
  std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[LayerMask::kDefault] = "Default";
    n[LayerMask::kUi] = "UI";
    return n;
  }();
};

std::array<std::string, LayerMask::kLayerCount>& Names() { return EngineState::Current<LayerNames>().names; }

}  // namespace

void LayerMask::Name(int layer, std::string name) {
  if (layer >= 0 && layer < kLayerCount) Names()[layer] = std::move(name);
}

int LayerMask::NameToLayer(const std::string& name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match layer 1.
  if (name.empty()) return -1;
  for (int layer = 0; layer < kLayerCount; ++layer)
    if (Names()[layer] == name) return layer;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < kLayerCount ? Names()[layer] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
  // Unsigned, so that layer 31 can be shifted in; "Bolt" and "Hole" give 64 | 256 = 320.
  unsigned mask = 0;
  for (const std::string& name : names)
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return static_cast<int>(mask);
}

}  // namespace engine
