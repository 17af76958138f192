#include "game/plank_shape_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/test_engine.h"

namespace {

using engine::Vec2;
using Polygon = std::vector<Vec2>;

constexpr float kR = PlankShapeBuilder::kHoleRadius;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Strictly inside a counter-clockwise convex polygon, by more than `margin`.
bool Inside(const Polygon& p, Vec2 q, float margin) {
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()];
    const Vec2 edge = b - a;
    if (Cross(edge, q - a) / edge.Length() <= margin) return false;
  }
  return true;
}

// |dx|, |dy| from the centre of an octagon with flat sides along the axes.
bool InOctagon(float dx, float dy, float inscribed) {
  return dx < inscribed && dy < inscribed && (dx + dy) / std::sqrt(2.0f) < inscribed;
}

struct ShapeCase {
  std::string name;
  float length;
  std::vector<float> holes;
  size_t pieces;
};

class PlankShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PlankShapes, PiecesAreConvexPolygonsThePhysicsLibraryAccepts) {
  const ShapeCase& c = GetParam();
  const auto shape = PlankShapeBuilder::Build(c.length, c.holes);
  EXPECT_EQ(shape.pieces.size(), c.pieces);
  EXPECT_EQ(shape.holes.size(), c.holes.size());
  EXPECT_FALSE(shape.outline.empty());
  for (size_t k = 0; k < shape.pieces.size(); ++k) {
    const Polygon& p = shape.pieces[k];
    SCOPED_TRACE("piece " + std::to_string(k));
    ASSERT_GE(p.size(), 3u);
    ASSERT_LE(p.size(), 8u);
    bool touchesHole = false;
    for (size_t i = 0; i < p.size(); ++i) {
      const Vec2 in = p[i] - p[(i + p.size() - 1) % p.size()];
      const Vec2 out = p[(i + 1) % p.size()] - p[i];
      EXPECT_GE(out.Length(), 0.01f) << "near-duplicate points at " << i;
      EXPECT_GT(Cross(in, out) / (in.Length() * out.Length()), 0.01f) << "collinear or reflex at " << i;
      for (float h : c.holes) touchesHole |= (p[i] - Vec2{h, 0}).Length() < 0.48f;
    }
    if (touchesHole) {
      EXPECT_LE(p.size(), 5u) << "a piece beside a hole";
    }
  }
}

// Samples the plank: wood must be covered exactly once, hole interiors never. Beside a hole's
// inner side faces a sliver may stay open; it lies inside the hole's square and is harmless.
TEST_P(PlankShapes, PiecesTileTheWoodAndLeaveTheHolesOpen) {
  const ShapeCase& c = GetParam();
  const auto shape = PlankShapeBuilder::Build(c.length, c.holes);
  const float end = c.length / 2;
  int gaps = 0, overlaps = 0, filledHoles = 0;
  for (float x = -end - 0.5f; x <= end + 0.5f; x += 0.0131f) {
    for (float y = -0.5f; y <= 0.5f; y += 0.0113f) {
      const Vec2 q{x, y};
      // Points on a shared edge belong to both pieces or to neither, depending on the margin.
      int covering = 0, touching = 0;
      for (const Polygon& p : shape.pieces) {
        covering += Inside(p, q, 1e-4f);
        touching += Inside(p, q, -1e-4f);
      }
      overlaps += covering > 1;
      const float toAxis = Vec2{x - std::clamp(x, -end, end), y}.Length();
      bool inHole = false, besideHole = false;
      for (float h : c.holes) {
        const float dx = std::abs(x - h), dy = std::abs(y);
        inHole |= InOctagon(dx, dy, kR - 0.005f);
        besideHole |= InOctagon(dx, dy, kR + 0.005f);
        // Beyond the outer face of a hole at an end is the tip: wood again.
        const bool towardsItsEnd = (x > h && std::abs(h - end) < 1e-3f) || (x < h && std::abs(h + end) < 1e-3f);
        besideHole |= !towardsItsEnd && dx < 0.52f && dy < kR + 0.005f;
      }
      if (inHole) filledHoles += covering > 0;
      if (!besideHole && toAxis < 0.5f - 0.02f) gaps += touching == 0;
    }
  }
  EXPECT_EQ(gaps, 0);
  EXPECT_EQ(overlaps, 0);
  EXPECT_EQ(filledHoles, 0);
}

INSTANTIATE_TEST_SUITE_P(
    HoleCounts, PlankShapes,
    ::testing::Values(ShapeCase{"NoHoles", 2, {}, 3},                                     // box and two round ends
                      ShapeCase{"OneHoleRound", 0, {0}, 8},                               // six, and a tip each side
                      ShapeCase{"OneHoleAtAnEnd", 2, {-1}, 9},                            // seven, a box, a round end
                      ShapeCase{"OneHoleInTheMiddle", 3, {0}, 10},                        // six, two boxes, two ends
                      ShapeCase{"TwoHoles", 3, {-1.5f, 1.5f}, 15},                        // seven each, a box
                      ShapeCase{"ThreeHoles", 4, {-2, 0, 2}, 22},                         // 7 + 6 + 7, two boxes
                      ShapeCase{"FourHolesTouching", 3, {-1.5f, -0.5f, 0.5f, 1.5f}, 26},  // no room for boxes
                      ShapeCase{"FiveHoles", 6, {-3, -1.5f, 0, 1.5f, 3}, 36},
                      ShapeCase{"SixHolesUneven", 7.5f, {-3.75f, -2.5f, -1, 0.2f, 1.9f, 3.75f}, 43},
                      ShapeCase{"SliverBetweenHolesAbsorbed", 1.01f, {-0.505f, 0.505f}, 14},
                      ShapeCase{"HolesGivenOutOfOrder", 3, {1.5f, -1.5f}, 15}),
    [](const auto& info) { return info.param.name; });

struct BadCase {
  std::string name;
  float length;
  std::vector<float> holes;
};

class BadPlanks : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadPlanks, GiveNoPiecesAndALogLine) {
  testing_support::TestEngine game;
  const auto shape = PlankShapeBuilder::Build(GetParam().length, GetParam().holes);
  EXPECT_TRUE(shape.pieces.empty());
  EXPECT_TRUE(game.Logged("Plank shape not built"));
}

INSTANTIATE_TEST_SUITE_P(Rejected, BadPlanks,
                         ::testing::Values(BadCase{"HolesTooClose", 3, {-1.5f, -0.6f, 1.5f}},
                                           BadCase{"HoleTooNearAnEnd", 3, {-1.5f, 1.2f}},
                                           BadCase{"HoleBeyondTheEnd", 3, {-1.5f, 2.0f}},
                                           BadCase{"NegativeLength", -1, {0}}),
                         [](const auto& info) { return info.param.name; });

TEST(PlankHoleOctagon, HasFlatSidesAlongAndAcrossAtTheHoleRadius) {
  const Polygon o = PlankShapeBuilder::HoleOctagon({2, 1});
  ASSERT_EQ(o.size(), 8u);
  // The first side is the flat on the +x side, the third the flat on top.
  EXPECT_NEAR(o[0].x, 2 + kR, 1e-5f);
  EXPECT_NEAR(o[1].x, 2 + kR, 1e-5f);
  EXPECT_NEAR(o[2].y, 1 + kR, 1e-5f);
  EXPECT_NEAR(o[3].y, 1 + kR, 1e-5f);
}

}  // namespace
