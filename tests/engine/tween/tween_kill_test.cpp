#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_fixture.h"

using engine::Ease;
using engine::Node;
using engine::Tweens;
using engine::Vec3;
using Events = std::vector<std::string>;

namespace {

class TweenKillTest : public tween_testing::TweenFixture {};

TEST_F(TweenKillTest, KillStopsEveryTweenOfTheTargetWhereItStandsOrAtItsEnd) {
  struct Case {
    bool complete;
    Vec3 scale;
    Vec3 position;
    Events events;
  };
  const Case cases[] = {
      {false, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, {}},
      {true, {1, 1, 1}, {4, 0, 0}, {"scaled@2", "moved@2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.complete ? "completing" : "not completing");
    events.clear();
    node->SetLocalScale({0, 0, 0});
    node->SetLocalPosition({0, 0, 0});
    const long frame = engine::Time::FrameCount();
    Tweens::Scale(node, 1.0f, 0.4f).SetEase(Ease::Linear).OnComplete(Record("scaled"));
    Tweens::LocalMove(node, Vec3{4, 0, 0}, 0.4f).SetEase(Ease::Linear).SetDelay(0.1f).OnComplete(Record("moved"));
    game.Step(2, 0.1f);
    Tweens::Kill(node, c.complete);
    game.Step(5, 0.1f);
    EXPECT_EQ(node->LocalScale(), c.scale);
    EXPECT_EQ(node->LocalPosition(), c.position);
    Events expected;
    for (const auto& e : c.events) expected.push_back(e.substr(0, e.find('@')) + "@" + std::to_string(frame + 2));
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(Tweens::IsTweening(node));
  }
}

TEST_F(TweenKillTest, KillLeavesOtherTargetsPlaying) {
  Node* other = Node::Create("Other");
  Tweens::Scale(node, 0.0f, 0.2f);
  Tweens::Scale(other, 0.0f, 0.2f).OnComplete(Record("other"));
  Tweens::Kill(node);
  game.Step(2, 0.1f);
  EXPECT_EQ(ScaleX(), 1.0f);
  EXPECT_EQ(events, (Events{"other@2"}));
}

// A waiting tween completed by a kill reads its start value then and lands on its end value.
TEST_F(TweenKillTest, CompletingATweenStillInItsDelayLandsOnItsEnd) {
  node->SetLocalScale({0, 0, 0});
  Tweens::Scale(node, 1.0f, 0.35f).SetDelay(1.0f).OnComplete(Record("done"));
  game.Step(1);
  Tweens::Kill(node, true);
  EXPECT_EQ(ScaleX(), 1.0f);
  EXPECT_EQ(events, (Events{"done@1"}));
}

// Stopping the idle pulse: where it stands without completion; with completion it ends on the
// end of the pass it is in.
TEST_F(TweenKillTest, KillingAnEndlessLoopEndsThePassItIsIn) {
  struct Case {
    bool complete;
    int frames;
    float scale;
  };
  const Case cases[] = {{false, 7, 1.06f}, {true, 7, 1.0f}, {true, 3, 1.1f}};
  for (const Case& c : cases) {
    node->SetLocalScale({1, 1, 1});
    int completions = 0;
    auto pulse = Tweens::Scale(node, 1.1f, 0.5f)
                     .SetEase(Ease::Linear)
                     .SetLoops(engine::Playable::kEndless, engine::LoopType::Yoyo)
                     .OnComplete([&] { ++completions; });
    game.Step(c.frames, 0.1f);
    pulse.Kill(c.complete);
    game.Step(3, 0.1f);
    EXPECT_NEAR(ScaleX(), c.scale, 1e-4f);
    EXPECT_EQ(completions, c.complete ? 1 : 0);
    EXPECT_FALSE(pulse.IsActive());
  }
}

// The coin button's exit: a shrink, then when it completes a second tween as a pause, then the
// move on; the chain lasts as long as its links together. Callbacks may start, kill and
// complete tweens, their own target's included.
TEST_F(TweenKillTest, CallbacksMayChainAndKillTweens) {
  Tweens::Scale(node, 0.0f, 0.2f).OnComplete([this] {
    Record("shrunk")();
    Tweens::Scale(node, 0.0f, 0.2f).OnComplete([this] {
      Record("paused")();
      Tweens::Kill(node, true);
    });
  });
  Node* other = Node::Create("Other");
  Tweens::Scale(other, 0.0f, 1.0f).OnUpdate([other] { Tweens::Kill(other); }).OnComplete(Record("never"));
  game.Step(10, 0.1f);
  EXPECT_EQ(events, (Events{"shrunk@2", "paused@4"}));
  EXPECT_EQ(system.ActiveCount(), 0u);
}

TEST_F(TweenKillTest, AnEmptyHandleIsInactiveAndIgnoresEverything) {
  engine::Tween none;
  none.SetEase(Ease::OutBack).SetDelay(1).OnComplete(Record("never")).Kill(true);
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(Tweens::Scale(nullptr, 1.0f, 0.3f).IsActive());
  EXPECT_TRUE(events.empty());
}

}  // namespace
