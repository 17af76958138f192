/*
 * Runs a table of point lists through PolygonValidator::Problem and compares the returned text
 * exactly. An empty text means the polygon is usable, and every rejected shape has its own
 * message.
 */
#include "engine/physics/polygon_validator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::PolygonValidator;
using engine::Vec2;

// Points run counter-clockwise from (radius, 0) at equal angles, so Regular(8) and Regular(9) are
// both convex and differ in the count being tested.
std::vector<Vec2> Regular(int n, float radius = 1) {
  std::vector<Vec2> out;
  for (int i = 0; i < n; ++i)
    out.push_back({radius * std::cos(2 * engine::kPi * i / n), radius * std::sin(2 * engine::kPi * i / n)});
  return out;
}

// The name becomes the test's suffix, so it must be unique in the table and hold no spaces.
struct Case {
  std::string name;
  std::vector<Vec2> points;
  std::string problem;  // empty: usable
};

class PolygonCheck : public ::testing::TestWithParam<Case> {};

TEST_P(PolygonCheck, SaysWhatIsWrong) { EXPECT_EQ(PolygonValidator::Problem(GetParam().points), GetParam().problem); }

// The pentagram turns the same way at every corner, 144 degrees each, so a turn-direction check
// alone would accept it; its total of 720 degrees gives it away.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PolygonCheck,
    ::testing::Values(
        Case{"Triangle", {{0, 0}, {1, 0}, {0, 1}}, ""}, Case{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, ""},
        Case{"EightPoints", Regular(8), ""}, Case{"NinePoints", Regular(9), "more than 8 points"},
        Case{"TwoPoints", {{0, 0}, {1, 0}}, "fewer than 3 points"},
        Case{"PointOnAnEdge", {{0, 0}, {0.5f, 0}, {1, 0}, {0, 1}}, "three points in a line"},
        Case{"NearDuplicate", {{0, 0}, {1, 0}, {1.001f, 0.001f}, {0, 1}}, "an edge shorter than the weld distance"},
        Case{"Concave", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, "not convex"},
        Case{"Pentagram",
             {{1, 0}, {-0.809f, 0.588f}, {0.309f, -0.951f}, {0.309f, 0.951f}, {-0.809f, -0.588f}},
             "winds round more than once"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
