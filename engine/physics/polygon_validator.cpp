/*
 * Checks a point list in two passes: the count and edge lengths first, then the turn at each
 * corner. The order matters, because the second pass divides by lengths that the first has shown
 * not to be zero.
 */
#include "engine/physics/polygon_validator.h"

#include <cmath>

namespace engine {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Vec2 EdgeAfter(const std::vector<Vec2>& p, size_t i) { return p[(i + 1) % p.size()] - p[i]; }
Vec2 EdgeBefore(const std::vector<Vec2>& p, size_t i) { return p[i] - p[(i + p.size() - 1) % p.size()]; }

}  // namespace

std::string PolygonValidator::Problem(const std::vector<Vec2>& points) {
  const size_t n = points.size();
  if (n < 3) return "fewer than 3 points";
  if (n > kMaxPoints) return "more than 8 points";
  for (size_t i = 0; i < n; ++i)
    if (EdgeAfter(points, i).Length() < kMinEdge) return "an edge shorter than the weld distance";
  int winding = 0;
  float totalTurn = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 in = EdgeBefore(points, i);
    const Vec2 out = EdgeAfter(points, i);
    // Dividing by both lengths leaves the sine of the turn, so the limit does not depend on the
    // polygon's size.
    const float sine = Cross(in, out) / (in.Length() * out.Length());
    if (std::abs(sine) < kMinTurnSine) return "three points in a line";
    const int side = sine > 0 ? 1 : -1;
    if (winding != 0 && side != winding) return "not convex";
    winding = side;
    // A square adds four turns of 90 degrees, 360 in all; a five-pointed star adds five of 144,
    // which is 720, and is refused below.
    totalTurn += std::atan2(Cross(in, out), Dot(in, out));
  }
  // Turns all one way can still wind round twice (a star); a convex polygon turns once.
  if (std::abs(std::abs(totalTurn) - 2 * kPi) > 0.01f) return "winds round more than once";
  return {};
}

}  // namespace engine
