#include "tools/level_gen/drop_column.h"

#include <cmath>

namespace {
// A plank is 1.0 wide and a bolt head 0.43 in radius: closer than this in x, they touch.
constexpr float kColumnHalfWidth = 0.95f;
}  // namespace

int ClearestDrop(const std::vector<engine::Vec2>& pivots, const std::vector<engine::Vec2>& otherBolts) {
  int best = 0;
  int fewest = -1;
  for (size_t i = 0; i < pivots.size(); ++i) {
    int below = 0;
    for (engine::Vec2 b : otherBolts)
      if (std::fabs(b.x - pivots[i].x) < kColumnHalfWidth && b.y < pivots[i].y - 0.01f) ++below;
    if (fewest < 0 || below < fewest) {
      fewest = below;
      best = static_cast<int>(i);
    }
  }
  return best;
}
