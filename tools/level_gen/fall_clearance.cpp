#include "tools/level_gen/fall_clearance.h"

#include <algorithm>
#include <cmath>

namespace {

struct Segment {
  engine::Vec2 a, b;
};

constexpr float kPi = 3.14159265f;

float Dot(engine::Vec2 a, engine::Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross(engine::Vec2 a, engine::Vec2 b) { return a.x * b.y - a.y * b.x; }

float PointDistance(engine::Vec2 p, Segment s) {
  const engine::Vec2 ab = s.b - s.a;
  const float len2 = Dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(Dot(p - s.a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (p - (s.a + ab * t)).Length();
}

float Distance(Segment s, Segment t) {
  const float d1 = Cross(s.b - s.a, t.a - s.a), d2 = Cross(s.b - s.a, t.b - s.a);
  const float d3 = Cross(t.b - t.a, s.a - t.a), d4 = Cross(t.b - t.a, s.b - t.a);
  if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return 0.0f;
  return std::min({PointDistance(s.a, t), PointDistance(s.b, t), PointDistance(t.a, s), PointDistance(t.b, s)});
}

// The wood turned by `by` radians about `pivot`.
Segment Turned(const FallClearance::Wood& w, engine::Vec2 pivot, float by) {
  const auto turn = [&](engine::Vec2 p) {
    const engine::Vec2 d = p - pivot;
    const float c = std::cos(by), s = std::sin(by);
    return pivot + engine::Vec2{c * d.x - s * d.y, s * d.x + c * d.y};
  };
  return {turn(w.start), turn(w.end)};
}

bool Balanced(const FallClearance::Wood& w, engine::Vec2 pivot) {
  return (pivot - (w.start + w.end) * 0.5f).Length() < 0.05f;
}

// How far the wood turns about `pivot` until its centre hangs straight below, the short way.
float SwingAngle(const FallClearance::Wood& w, engine::Vec2 pivot) {
  const engine::Vec2 c = (w.start + w.end) * 0.5f - pivot;
  float turn = -kPi / 2 - std::atan2(c.y, c.x);
  while (turn > kPi) turn -= 2 * kPi;
  while (turn < -kPi) turn += 2 * kPi;
  return turn;
}

// Every pose the wood keeps still in: at rest, or hanging from one of its holes. A plank held at
// its centre is given a slow turn by the game, so it keeps no pose but its rest one.
std::vector<Segment> StillPoses(const FallClearance::Wood& w) {
  std::vector<Segment> poses{{w.start, w.end}};
  for (engine::Vec2 h : w.holes)
    if (!Balanced(w, h)) poses.push_back(Turned(w, h, SwingAngle(w, h)));
  return poses;
}

// Whether `falling`, swinging about any of its holes and dropping from there, meets `still`.
bool Meets(const FallClearance::Wood& falling, Segment still) {
  const float reach = 2 * FallClearance::kHalfWidth + FallClearance::kMargin;
  for (engine::Vec2 pivot : falling.holes) {
    // A balanced plank turns either way without end: its whole circle.
    const bool balanced = Balanced(falling, pivot);
    const float swing = balanced ? 2 * kPi : SwingAngle(falling, pivot);
    for (int k = 0; k <= FallClearance::kSwingSteps; ++k) {
      const float by = swing * static_cast<float>(k) / FallClearance::kSwingSteps;
      if (Distance(Turned(falling, pivot, by), still) < reach) return true;
    }
    // Then it drops from where it hangs (a turning one from anywhere on its circle): anything in
    // its column below it is in the way.
    const Segment hung = Turned(falling, pivot, swing);
    const float radius = (falling.end - falling.start).Length() / 2;
    const float lowestX = balanced ? pivot.x - radius : std::min(hung.a.x, hung.b.x);
    const float highestX = balanced ? pivot.x + radius : std::max(hung.a.x, hung.b.x);
    const float top = balanced ? pivot.y + radius : std::max(hung.a.y, hung.b.y);
    const float low = std::min(still.a.x, still.b.x), high = std::max(still.a.x, still.b.x);
    const bool inColumn = std::min(high, highestX) - std::max(low, lowestX) > -reach;
    if (inColumn && std::min(still.a.y, still.b.y) < top) return true;
  }
  return false;
}

}  // namespace

bool FallClearance::Clear(const Wood& a, const Wood& b) {
  if (OverlapAcross(a, b)) return false;
  for (const Segment& pose : StillPoses(b))
    if (Meets(a, pose)) return false;
  for (const Segment& pose : StillPoses(a))
    if (Meets(b, pose)) return false;
  return true;
}

bool FallClearance::OverlapAcross(const Wood& a, const Wood& b) {
  const float aLow = std::min(a.start.x, a.end.x) - kHalfWidth, aHigh = std::max(a.start.x, a.end.x) + kHalfWidth;
  const float bLow = std::min(b.start.x, b.end.x) - kHalfWidth, bHigh = std::max(b.start.x, b.end.x) + kHalfWidth;
  return std::min(aHigh, bHigh) - std::max(aLow, bLow) > kHalfWidth;
}
