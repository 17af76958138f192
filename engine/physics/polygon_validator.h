#pragma once
#include <string>
#include <vector>

#include "engine/core/math_types.h"

namespace engine {

// Decides whether a point list is a convex polygon the physics library takes without aborting:
// 3 to 8 points, strictly convex in either winding, no edge shorter than kMinEdge (the library
// welds closer points) and no three points in a line.
class PolygonValidator {
 public:
  static constexpr int kMaxPoints = 8;
  static constexpr float kMinEdge = 0.005f;
  static constexpr float kMinTurnSine = 1e-3f;

  // Empty when usable, else why not.
  static std::string Problem(const std::vector<Vec2>& points);
  static bool IsUsable(const std::vector<Vec2>& points) { return Problem(points).empty(); }
};

}  // namespace engine
