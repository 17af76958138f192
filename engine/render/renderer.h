#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

class SpriteDrawer;

// Anything the draw list sorts: sprites and particle effects. Drawn back to front by sorting
// layer, then sorting order, then scene order; a SortingGroup above it moves it with its group.
class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  // Null draws with the normal sprite material.
  std::shared_ptr<Material> material;

  const Material& EffectiveMaterial() const;
  virtual void Draw(SpriteDrawer& drawer) const = 0;
};

}  // namespace engine
