#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_fixture.h"

using engine::Ease;
using engine::Node;
using engine::Time;
using engine::Tweens;
using engine::Vec3;
using Events = std::vector<std::string>;

namespace {

class SequenceTest : public tween_testing::TweenFixture {
 protected:
  Node* other = Node::Create("Other");
};

TEST_F(SequenceTest, PlaysItsStepsInOrderWithIntervalsAndCallbacks) {
  node->SetLocalScale({0, 0, 0});
  Tweens::Sequence()
      .AppendCallback(Record("begin"))
      .Append(Tweens::Scale(node, 1.0f, 0.2f).OnComplete(Record("scaled")))
      .AppendInterval(0.1f)
      .AppendCallback(Record("paused"))
      .Append(Tweens::LocalMove(other, Vec3{0, 100, 0}, 0.2f).OnComplete(Record("moved")))
      .AppendCallback(Record("end"))
      .OnComplete(Record("done"));
  game.Step(4, 0.05f);
  EXPECT_EQ(events, (Events{"begin@1", "scaled@4"}));
  EXPECT_EQ(other->LocalPosition(), (Vec3{}));
  game.Step(20, 0.05f);
  EXPECT_EQ(events, (Events{"begin@1", "scaled@4", "paused@6", "moved@10", "end@10", "done@10"}));
  EXPECT_EQ(other->LocalPosition(), (Vec3{0, 100, 0}));
}

// The toast: pop in, wait a little and drift up, then fade; the delay of a step counts as part
// of its length, and the whole lasts 0.25 + 0.1 + 1.6 + 0.34 s.
TEST_F(SequenceTest, DelaysOfItsStepsAddToItsLength) {
  bool done = false;
  Tweens::Sequence()
      .Append(Tweens::Scale(node, 1.0f, 0.25f).SetEase(Ease::OutBack))
      .Append(Tweens::LocalMove(node, Vec3{0, 100, 0}, 1.6f).SetDelay(0.1f).SetEase(Ease::OutQuad))
      .Append(Tweens::Scale(other, 0.0f, 0.34f))
      .OnComplete([&] { done = true; });
  game.Step(228, 0.01f);
  EXPECT_FALSE(done);
  EXPECT_EQ(node->LocalPosition(), (Vec3{0, 100, 0}));
  game.Step(1, 0.01f);
  EXPECT_TRUE(done);
}

// Join starts with the step appended last; Insert starts at a given time whatever surrounds it.
TEST_F(SequenceTest, JoinAndInsertPlaceStepsInTime) {
  Node* inserted = Node::Create("Inserted");
  Tweens::Sequence()
      .Append(Tweens::Scale(node, 0.0f, 0.2f).OnComplete(Record("first")))
      .Append(Tweens::Scale(other, 0.0f, 0.4f).OnComplete(Record("second")))
      .Join(Tweens::LocalMove(other, Vec3{1, 0, 0}, 0.1f).OnComplete(Record("joined")))
      .Insert(0.1f, Tweens::Scale(inserted, 0.0f, 0.1f).OnComplete(Record("inserted")))
      .OnComplete(Record("done"));
  game.Step(10, 0.1f);
  EXPECT_EQ(events, (Events{"first@2", "inserted@2", "joined@3", "second@6", "done@6"}));
}

// The sequence's clock rules its steps: a step asking for the unscaled clock inside a scaled
// sequence still waits out a pause, and a sequence on the unscaled clock plays through one.
TEST_F(SequenceTest, StepsFollowTheSequencesClock) {
  Tweens::Sequence().Append(Tweens::Scale(node, 0.0f, 0.1f).SetUpdate(true)).OnComplete(Record("scaled"));
  Tweens::Sequence().Append(Tweens::Scale(other, 0.0f, 0.1f)).SetUpdate(true).OnComplete(Record("unscaled"));
  Time::SetTimeScale(0);
  game.Step(6);
  EXPECT_EQ(events, (Events{"unscaled@6"}));
  EXPECT_EQ(ScaleX(), 1.0f);
  Time::SetTimeScale(1);
  game.Step(6);
  EXPECT_EQ(events, (Events{"unscaled@6", "scaled@12"}));
}

TEST_F(SequenceTest, LoopingSequenceReplaysItsStepsAndCallbacks) {
  node->SetLocalScale({0, 0, 0});
  Tweens::Sequence()
      .Append(Tweens::Scale(node, 1.0f, 0.2f).SetEase(Ease::Linear))
      .AppendCallback(Record("turn"))
      .SetLoops(3, engine::LoopType::Restart)
      .OnComplete(Record("done"));
  game.Step(3, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.5f, 1e-5f);
  game.Step(3, 0.1f);
  EXPECT_EQ(events, (Events{"turn@2", "turn@4", "turn@6", "done@6"}));
  EXPECT_EQ(ScaleX(), 1.0f);
}

TEST_F(SequenceTest, YoyoSequenceRunsItsStepsBackwards) {
  node->SetLocalScale({0, 0, 0});
  Tweens::Sequence()
      .Append(Tweens::Scale(node, 1.0f, 0.2f).SetEase(Ease::Linear))
      .Append(Tweens::LocalMove(node, Vec3{2, 0, 0}, 0.2f).SetEase(Ease::Linear))
      .SetLoops(2, engine::LoopType::Yoyo);
  game.Step(4, 0.1f);
  EXPECT_EQ(node->LocalPosition(), (Vec3{2, 0, 0}));
  game.Step(1, 0.1f);
  EXPECT_NEAR(node->LocalPosition().x, 1.0f, 1e-5f);
  EXPECT_EQ(ScaleX(), 1.0f);
  game.Step(3, 0.1f);
  EXPECT_EQ(node->LocalPosition(), (Vec3{}));
  EXPECT_EQ(ScaleX(), 0.0f);
}

// A tween that has already run keeps its own place in time and plays on alone.
TEST_F(SequenceTest, ATweenThatHasStartedCannotJoin) {
  node->SetLocalScale({0, 0, 0});
  auto running = Tweens::Scale(node, 1.0f, 0.4f).SetEase(Ease::Linear);
  game.Step(1, 0.1f);
  Tweens::Sequence().AppendInterval(1.0f).Append(running);
  EXPECT_TRUE(game.Logged("cannot join"));
  game.Step(1, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.5f, 1e-5f);
}

TEST_F(SequenceTest, KillingASequenceStopsItsSteps) {
  node->SetLocalScale({0, 0, 0});
  auto sequence = Tweens::Sequence()
                      .Append(Tweens::Scale(node, 1.0f, 0.4f).SetEase(Ease::Linear).OnComplete(Record("scaled")))
                      .OnComplete(Record("done"));
  game.Step(2, 0.1f);
  sequence.Kill();
  game.Step(5, 0.1f);
  EXPECT_NEAR(ScaleX(), 0.5f, 1e-5f);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
