#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tween_fixture.h"

using engine::Ease;
using engine::Time;
using engine::Tweens;
using engine::Vec3;

namespace {

class TweenTimingTest : public tween_testing::TweenFixture {};

// Frames are counted from the one in which the tween was started; frame times are the game's
// (1/60 s) and round ones whose sums drift in floating point.
TEST_F(TweenTimingTest, CompletesInTheFrameItsDelayAndDurationAddUpTo) {
  struct Case {
    float duration, delay, dt;
    int frames;
  };
  const Case cases[] = {
      {0.3f, 0.0f, 0.1f, 3},         {1.0f, 0.0f, 0.1f, 10}, {0.35f, 0.0f, 1 / 60.0f, 21}, {0.35f, 1.0f, 1 / 60.0f, 81},
      {0.35f, 0.02f, 1 / 60.0f, 23}, {0.4f, 0.7f, 0.1f, 11}, {0.0f, 0.0f, 0.1f, 1},        {0.0f, 0.3f, 0.1f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duration << " s after " << c.delay << " s at dt " << c.dt);
    node->SetLocalScale({0, 0, 0});
    int completions = 0;
    Tweens::Scale(node, 1.0f, c.duration).SetDelay(c.delay).OnComplete([&] { ++completions; });
    game.Step(c.frames - 1, c.dt);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(ScaleX(), 1.0f);
    game.Step(1, c.dt);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(node->LocalScale(), (Vec3{1, 1, 1}));
    game.Step(3, c.dt);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tweens::IsTweening(node));
  }
}

// The start value is read when the delay ends, so a value set while the tween waits is where
// the motion begins.
TEST_F(TweenTimingTest, DelayedTweenLeavesTheValueAloneAndStartsFromWhereItStandsThen) {
  node->SetLocalScale({0, 0, 0});
  Tweens::Scale(node, 2.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  game.Step(4, 0.1f);
  EXPECT_EQ(ScaleX(), 0.0f);
  node->SetLocalScale({1, 1, 1});
  game.Step(1, 0.1f);
  EXPECT_EQ(ScaleX(), 1.0f);
  game.Step(5, 0.1f);
  EXPECT_NEAR(ScaleX(), 1.5f, 1e-4f);
}

TEST_F(TweenTimingTest, UnscaledTweenPlaysWhileTheGameIsPausedAndAScaledOneWaits) {
  engine::Node* paused = engine::Node::Create("Paused");
  node->SetLocalScale({0, 0, 0});
  paused->SetLocalScale({0, 0, 0});
  bool unscaledDone = false, scaledDone = false;
  Tweens::Scale(node, 1.0f, 0.35f).SetEase(Ease::OutBack).SetUpdate(true).OnComplete([&] { unscaledDone = true; });
  Tweens::Scale(paused, 1.0f, 0.35f).OnComplete([&] { scaledDone = true; });
  Time::SetTimeScale(0);
  game.Step(21);
  EXPECT_TRUE(unscaledDone);
  EXPECT_EQ(ScaleX(), 1.0f);
  EXPECT_FALSE(scaledDone);
  EXPECT_EQ(paused->LocalScale().x, 0.0f);
  Time::SetTimeScale(0.5f);
  game.Step(42);
  EXPECT_TRUE(scaledDone);
}

TEST_F(TweenTimingTest, DefaultEaseIsOutQuadAndSetEaseChangesTheCurve) {
  engine::Node* linear = engine::Node::Create("Linear");
  node->SetLocalScale({0, 0, 0});
  linear->SetLocalScale({0, 0, 0});
  Tweens::Scale(node, 1.0f, 1.0f);
  Tweens::Scale(linear, 1.0f, 1.0f).SetEase(Ease::Linear);
  game.Step(5, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.75f, 1e-5f);
  EXPECT_NEAR(linear->LocalScale().x, 0.5f, 1e-5f);
}

// A screen that closes while it is still popping in: while both play the newer tween has the
// last word, starting from where the older one put the value in that frame; once it is done the
// older one, not killed, carries on.
TEST_F(TweenTimingTest, TheNewerOfTwoTweensOfOneValueWinsWhileBothPlay) {
  node->SetLocalScale({0, 0, 0});
  Tweens::Scale(node, 1.0f, 1.0f).SetEase(Ease::Linear);
  game.Step(5, 0.1f);
  Tweens::Scale(node, 0.0f, 0.25f).SetEase(Ease::Linear);
  const float expected[] = {0.36f, 0.12f, 0.0f, 0.9f};
  for (float scale : expected) {
    game.Step(1, 0.1f);
    EXPECT_NEAR(ScaleX(), scale, 1e-4f);
  }
}

// The idle pulse of a button: 1 → 1.1 → 1 → … without end, 0.5 s each way.
TEST_F(TweenTimingTest, EndlessYoyoGoesOutAndBackForever) {
  node->SetLocalScale({1, 1, 1});
  bool completed = false;
  auto pulse = Tweens::Scale(node, 1.1f, 0.5f)
                   .SetEase(Ease::Linear)
                   .SetLoops(engine::Playable::kEndless, engine::LoopType::Yoyo)
                   .OnComplete([&] { completed = true; });
  struct Sample {
    int frame;
    float scale;
  };
  const Sample samples[] = {{3, 1.06f}, {5, 1.1f}, {7, 1.06f}, {10, 1.0f}, {12, 1.04f}, {15, 1.1f}, {20, 1.0f}};
  int at = 0;
  for (const Sample& s : samples) {
    game.Step(s.frame - at, 0.1f);
    at = s.frame;
    EXPECT_NEAR(ScaleX(), s.scale, 1e-4f) << "frame " << s.frame;
  }
  game.Step(6000, 0.1f);
  EXPECT_NEAR(ScaleX(), 1.0f, 1e-3f);
  EXPECT_TRUE(pulse.IsActive());
  EXPECT_FALSE(completed);
}

TEST_F(TweenTimingTest, CountedLoopsEndOnTheirLastPass) {
  struct Case {
    engine::LoopType type;
    float halfway;  // a quarter into the second pass
    float end;
  };
  const Case cases[] = {{engine::LoopType::Restart, 0.25f, 1.0f}, {engine::LoopType::Yoyo, 0.75f, 0.0f}};
  for (const Case& c : cases) {
    node->SetLocalScale({0, 0, 0});
    int completions = 0;
    Tweens::Scale(node, 1.0f, 0.4f).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([&] { ++completions; });
    game.Step(5, 0.1f);
    EXPECT_NEAR(ScaleX(), c.halfway, 1e-4f);
    game.Step(2, 0.1f);
    EXPECT_EQ(completions, 0);
    game.Step(1, 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(ScaleX(), c.end, 1e-6f);
  }
}

// One long frame (a stall) that spans a turn still lands where the time says.
TEST_F(TweenTimingTest, AFrameThatSpansAYoyoTurnLandsOnTheWayBack) {
  node->SetLocalScale({0, 0, 0});
  int updates = 0;
  Tweens::Scale(node, 1.0f, 0.2f)
      .SetEase(Ease::Linear)
      .SetLoops(engine::Playable::kEndless, engine::LoopType::Yoyo)
      .OnUpdate([&] { ++updates; });
  game.Step(1, 0.25f);
  EXPECT_NEAR(ScaleX(), 0.75f, 1e-5f);
  EXPECT_EQ(updates, 1);
}

// The coin counter: whole numbers on the way, never past the ends, and exactly the end value.
TEST_F(TweenTimingTest, IntegerTweenShowsWholeNumbersAndEndsExactlyOnTheEndValue) {
  struct Case {
    int from, to;
    Ease::Kind ease;
  };
  const Case cases[] = {
      {0, 7, Ease::kDefault}, {1200, 1400, Ease::Linear}, {200, 0, Ease::OutQuad}, {5, 5, Ease::Linear}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    std::vector<int> shown;
    bool done = false;
    Tweens::Value(c.from, c.to, 0.4f, [&](int v) { shown.push_back(v); }).SetEase(c.ease).OnComplete([&] {
      done = true;
    });
    game.Step(24);
    ASSERT_TRUE(done);
    ASSERT_EQ(shown.size(), 24u);
    EXPECT_EQ(shown.back(), c.to);
    for (size_t i = 1; i < shown.size(); ++i) {
      EXPECT_LE(std::abs(shown[i] - c.to), std::abs(shown[i - 1] - c.to)) << "step " << i;
    }
  }
}

TEST_F(TweenTimingTest, FloatValueTweenReportsEveryFrameAndItsEnd) {
  std::vector<float> values;
  Tweens::Value(10.0f, 20.0f, 0.5f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear).SetDelay(0.2f);
  game.Step(10, 0.1f);
  ASSERT_EQ(values.size(), 6u);
  EXPECT_NEAR(values[0], 10.0f, 1e-4f);
  EXPECT_NEAR(values[3], 16.0f, 1e-4f);
  EXPECT_EQ(values.back(), 20.0f);
}

}  // namespace
