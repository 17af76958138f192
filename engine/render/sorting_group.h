#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {

// Draws its node's whole subtree as one unit at the group's own layer and order, so a plank and
// its holes and bolts never interleave with another plank. Inside, renderers sort by their own
// layers and orders. Groups nest.
class SortingGroup : public CloneableComponent<SortingGroup> {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
};

}  // namespace engine
