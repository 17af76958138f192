#include "game/layers.h"

#include <string>

#include "engine/ui/layer_mask.h"

void Layers::NameThem() {
  engine::LayerMask::Name(kBolt, "Bolt");
  engine::LayerMask::Name(kHole, "Hole");
  for (int plank = kFirstPlank; plank <= kLastPlank; ++plank)
    engine::LayerMask::Name(plank, "Bar" + std::to_string(plank - kFirstPlank + 1));
}

int Layers::CoverMask() {
  int mask = 1 << kBolt;
  for (int plank = kFirstPlank; plank <= kLastPlank; ++plank) mask |= 1 << plank;
  return mask;
}
