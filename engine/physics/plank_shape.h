#pragma once
#include <vector>

#include "engine/core/math_types.h"

namespace engine {

// A plank's geometry in its own frame (the plank runs along local x, centred on the origin).
struct PlankShape {
  // Convex pieces for the collider, counter-clockwise; together they are the wood minus the holes.
  std::vector<std::vector<Vec2>> pieces;
  // The outer edge, counter-clockwise, for drawing.
  std::vector<Vec2> outline;
  // Each hole's octagon, counter-clockwise, for drawing.
  std::vector<std::vector<Vec2>> holes;
};

}  // namespace engine
