#include "game/plank_sweep.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// Swings are checked at this angular step: a plank end moves at most ~0.1 between samples.
constexpr float kSwingStep = 0.02f;
}  // namespace

float PlankSweep::Distance(Vec2 p) const {
  const float along = std::clamp(Dot(p - centre_, dir_), -halfLength_, halfLength_);
  return (p - At(along)).Length();
}

PlankSweep PlankSweep::HangingFrom(Vec2 pivot) const {
  const Vec2 arm = centre_ - pivot;
  const float reach = arm.Length();
  if (reach < kBalanced) return *this;
  // The pivot lies on the centre line; the plank ends up vertical with its centre below the pivot.
  const float side = Dot(pivot - centre_, dir_) > 0 ? 1.0f : -1.0f;
  return {pivot - Vec2{0, reach}, Vec2{0, side}, halfLength_};
}

PlankSweep PlankSweep::TurnedAbout(Vec2 pivot, float radians) const {
  const float c = std::cos(radians), s = std::sin(radians);
  auto turn = [&](Vec2 v) { return Vec2{v.x * c - v.y * s, v.x * s + v.y * c}; };
  return {pivot + turn(centre_ - pivot), turn(dir_), halfLength_};
}

bool PlankSweep::SwingTouches(Vec2 pivot, Vec2 point, float radius) const {
  const Vec2 arm = centre_ - pivot;
  if (arm.Length() < kBalanced) return false;
  // The shorter way round from the arm's angle to straight down.
  const Vec2 down{0, -1};
  const float total = std::atan2(Cross(arm, down), Dot(arm, down));
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(total) / kSwingStep)));
  for (int i = 0; i <= steps; ++i)
    if (TurnedAbout(pivot, total * static_cast<float>(i) / static_cast<float>(steps)).Distance(point) <
        kHalfWidth + radius)
      return true;
  return false;
}

bool PlankSweep::DropTouches(Vec2 point, float radius) const {
  const Vec2 a = At(-halfLength_), b = At(halfLength_);
  const float reach = kHalfWidth + radius;
  const bool within = point.x > std::min(a.x, b.x) - reach && point.x < std::max(a.x, b.x) + reach;
  return within && point.y < std::max(a.y, b.y) + reach;
}
