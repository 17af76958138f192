#include "game/plank_palette.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
using engine::Color;
using engine::Vec2;

constexpr float kNudgeStep = 0.04f;
constexpr float kMaxNudge = 0.6f;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float PointToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = Dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).Length();
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

float SegmentDistance(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  if (SegmentsCross(a, b, c, d)) return 0;
  return std::min({PointToSegment(a, c, d), PointToSegment(b, c, d), PointToSegment(c, a, b), PointToSegment(d, a, b)});
}
}  // namespace

float PlankPalette::Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

float PlankPalette::Distance(Color a, Color b) {
  // The "red mean" weighting: cheap, and far closer to what the eye sees than plain RGB.
  const float rm = (a.r + b.r) * 0.5f;
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return std::sqrt(((2 + rm) * dr * dr + 4 * dg * dg + (3 - rm) * db * db) / 9.0f);
}

Color PlankPalette::Mix(Color c, float toward, float t) {
  return {c.r + (toward - c.r) * t, c.g + (toward - c.g) * t, c.b + (toward - c.b) * t, c.a};
}

Color PlankPalette::Nudge(Color top, Color below) {
  if (Distance(top, below) >= kMinDistance) return top;
  // Away from the plank below first: lighter over a darker one, darker over a lighter one; the
  // other way only when that end of the scale runs out.
  const float first = Luma(top) >= Luma(below) ? 1.0f : 0.0f;
  for (float toward : {first, 1.0f - first}) {
    for (float t = kNudgeStep; t <= kMaxNudge + 1e-4f; t += kNudgeStep) {
      const Color moved = Mix(top, toward, t);
      if (Distance(moved, below) >= kMinDistance) return moved;
    }
  }
  return Mix(top, first, kMaxNudge);
}

bool PlankPalette::Overlap(const LevelTemplate::Plank& a, const LevelTemplate::Plank& b) {
  // Each picture is a capsule of the plank's width around the line between its end centres.
  return SegmentDistance(a.start, a.end, b.start, b.end) < LevelTemplate::kPlankWidth;
}

std::vector<Color> PlankPalette::Separate(const std::vector<LevelTemplate::Plank>& planks) {
  std::vector<Color> colors;
  for (const LevelTemplate::Plank& p : planks) colors.push_back(p.color);
  // Bottom to top in drawing order, so each plank is judged against final colours below it.
  std::vector<size_t> drawn(planks.size());
  std::iota(drawn.begin(), drawn.end(), size_t{0});
  std::stable_sort(drawn.begin(), drawn.end(), [&](size_t x, size_t y) { return planks[x].order < planks[y].order; });
  for (size_t i = 1; i < drawn.size(); ++i) {
    const size_t top = drawn[i];
    for (size_t j = 0; j < i; ++j) {
      const size_t below = drawn[j];
      if (Overlap(planks[top], planks[below])) colors[top] = Nudge(colors[top], colors[below]);
    }
  }
  return colors;
}
