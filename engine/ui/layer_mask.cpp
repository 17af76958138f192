/*
 * Translates between layer names, numbers and bit masks from a single table built on first use.
 */
#include "engine/ui/layer_mask.h"

#include <array>

namespace engine {
namespace {

const std::array<std::string, LayerMask::kLayerCount>& Names() {
  static const std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[0] = "Default";
    n[5] = "UI";
    n[6] = "Bolt";
    n[8] = "Hole";
    // Bar 1 lands on layer 9 and bar 7 on layer 15.
    for (int bar = 1; bar <= 7; ++bar) n[8 + bar] = "Bar" + std::to_string(bar);
    return n;
  }();
  return names;
}

}  // namespace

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
