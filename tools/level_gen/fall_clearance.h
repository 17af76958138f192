#pragma once
#include <vector>

#include "engine/core/math_types.h"

// Whether two planks that share a layer (and so collide) can never meet once the player starts
// freeing them. A plank hangs on bolts; taking all but one out swings it about the last until its
// centre hangs below, and taking that out drops it straight down. Either plank may be at rest or
// hanging from any of its holes when the other falls, whatever order the player (or a proof)
// takes the bolts in, so every such pose of one is tried against every swing and drop of the
// other. Planks that pass that test never jam on each other: the only way one comes to lie on
// the other, covering its holes, is ruled out at design time.
class FallClearance {
 public:
  struct Wood {
    std::vector<engine::Vec2> holes;  // where it can hang from
    engine::Vec2 start, end;          // its end-circle centres
  };

  static bool Clear(const Wood& a, const Wood& b);
  // The plain test the level analyser counts as a same-layer stack: the two planks' wood
  // overlaps across by more than half a plank's width, so one above the other is a jam waiting.
  static bool OverlapAcross(const Wood& a, const Wood& b);

  static constexpr float kHalfWidth = 0.5f;
  // A little air between the two woods' outlines, for the physics' skin and a swing's overshoot.
  static constexpr float kMargin = 0.1f;
  // Samples along a swing; a plank's end moves at most about 0.3 between two of them.
  static constexpr int kSwingSteps = 24;
};
