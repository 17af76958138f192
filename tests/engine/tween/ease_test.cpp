#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Ease;

namespace {

constexpr Ease::Kind kAllKinds[] = {Ease::Linear,    Ease::InQuad, Ease::OutQuad,
                                    Ease::InOutQuad, Ease::InBack, Ease::OutBack};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsProgress) {
  for (Ease::Kind kind : kAllKinds) {
    SCOPED_TRACE(kind);
    EXPECT_NEAR(Ease::Evaluate(kind, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Ease::Evaluate(kind, 1.0f), 1.0f, 1e-6f);
    // Exact equality holds only if progress is clamped before the curve is applied; otherwise
    // InQuad at -0.5 would give 0.25 instead of 0.
    EXPECT_EQ(Ease::Evaluate(kind, -0.5f), Ease::Evaluate(kind, 0.0f));
    EXPECT_EQ(Ease::Evaluate(kind, 1.5f), Ease::Evaluate(kind, 1.0f));
  }
}

TEST(EaseTest, CurvesTakeTheirShapeBetweenTheEnds) {
  struct Point {
    Ease::Kind kind;
    float t;
    float expected;
  };
  const Point points[] = {
      {Ease::Linear, 0.3f, 0.3f},     {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.1f, 0.19f},   {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InBack, 0.5f, -0.0877f}, {Ease::OutBack, 0.5f, 1.0877f},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(testing::Message() << "kind " << p.kind << " at " << p.t);
    EXPECT_NEAR(Ease::Evaluate(p.kind, p.t), p.expected, 1e-4f);
  }
}

// A dialog popping in with OutBack swings about a tenth past full size before it settles, and one
// leaving with InBack first grows a little: the two mirror each other.
TEST(EaseTest, BackCurvesOvershootByAboutATenthAndMirrorEachOther) {
  float highest = 0, lowest = 0, highestAt = 0;
  for (int i = 0; i <= 1000; ++i) {
    const float t = i / 1000.0f;
    const float out = Ease::Evaluate(Ease::OutBack, t);
    if (out > highest) highest = out, highestAt = t;
    lowest = std::min(lowest, Ease::Evaluate(Ease::InBack, t));
    // At t = 0.5 this compares -0.0877 with 1 - 1.0877.
    EXPECT_NEAR(Ease::Evaluate(Ease::InBack, t), 1.0f - Ease::Evaluate(Ease::OutBack, 1.0f - t), 1e-5f);
  }
  EXPECT_NEAR(highest, 1.1f, 0.002f);
  EXPECT_NEAR(lowest, -0.1f, 0.002f);
  EXPECT_GT(highestAt, 0.5f);
  EXPECT_LT(highestAt, 0.9f);
}

}  // namespace
