#pragma once
#include <vector>

#include "engine/core/math_types.h"

// Which bolt of a plank to take out last. A plank hanging on its last bolt swings below it and
// drops straight down from there; a bolt in that column can catch it, even balance it on its
// head, so the last bolt is the one with the fewest other bolts below it (the earliest on a tie).
// The designer uses the same choice to put a key where the first plank will fall through it.
int ClearestDrop(const std::vector<engine::Vec2>& pivots, const std::vector<engine::Vec2>& otherBolts);
