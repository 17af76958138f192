/*
 * Drives the engine frame by frame with chosen frame lengths and checks when coroutines resume and
 * how the scaled, unscaled and fixed-step clocks advance. A Sequencer component starts routines
 * that log their progress, and the tests compare that log with the time stepped so far. Time
 * settings such as the scale and the fixed step are made after the TestEngine exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "support/test_engine.h"

using engine::Node;
using engine::Routine;
using engine::Time;

namespace {

// Its routines append to steps before and after their waits, so the list shows how far each has
// run. fixedFrame stays -1 until the fixed-step wait has returned.
class Sequencer : public engine::Component {
 public:
  std::vector<std::string> steps;
  int fixedUpdates = 0;
  long fixedFrame = -1;
  void FixedUpdate() override { ++fixedUpdates; }

  Routine Scaled(float seconds) {
    steps.push_back("scaled.begin");
    co_await engine::WaitForSeconds{seconds};
    steps.push_back("scaled.end");
  }
  Routine Unscaled(float seconds) {
    steps.push_back("unscaled.begin");
    co_await engine::WaitForSecondsRealtime{seconds};
    steps.push_back("unscaled.end");
  }
  Routine FixedThenFrame() {
    co_await engine::WaitForFixedUpdate{};
    steps.push_back("fixed@" + std::to_string(Time::FixedStepCount()));
    // The frame number is kept so that a test can check that the next wait ends exactly one frame
    // later.
    fixedFrame = Time::FrameCount();
    co_await engine::WaitForNextFrame{};
    steps.push_back("frame@" + std::to_string(Time::FrameCount()));
  }
};

TEST(Routines, FirstStepRunsInsideTheStartCall) {
  testing_support::TestEngine game;
  auto* s = Node::Create("n")->AddComponent<Sequencer>();
  s->StartCoroutine(s->Scaled(1.0f));
  EXPECT_EQ(s->steps, (std::vector<std::string>{"scaled.begin"}));
  // 63/64 s is still short of the 1 s wait, and the 64th frame reaches it exactly. A frame of 1/64
  // s is a power of two, so the sum has no rounding error.
  game.Step(63, 1.0f / 64.0f);
  EXPECT_EQ(s->steps.size(), 1u);
  game.Step(1, 1.0f / 64.0f);
  EXPECT_EQ(s->steps.back(), "scaled.end");
  EXPECT_EQ(game.Get().RunningRoutineCount(), 0u);
}

TEST(Routines, TimeScaleZeroFreezesScaledClocksOnly) {
  testing_support::TestEngine game;
  auto* s = Node::Create("n")->AddComponent<Sequencer>();
  // One frame runs before time is frozen, so the component is already started.
  game.Step();
  s->StartCoroutine(s->Scaled(0.5f));
  s->StartCoroutine(s->Unscaled(0.5f));
  Time::SetTimeScale(0);
  const double scaledBefore = Time::TimeSinceStart();
  const int fixedBefore = s->fixedUpdates;
  game.Advance(2.0f);
  // Exact equality is meant: at scale 0 the clock must not move at all.
  EXPECT_EQ(Time::TimeSinceStart(), scaledBefore);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_GT(Time::UnscaledDeltaTime(), 0.0f);
  EXPECT_EQ(s->fixedUpdates, fixedBefore) << "no fixed steps while time stands still";
  // The 2 s of real time outlast the unscaled 0.5 s wait, while the scaled wait has gained
  // nothing.
  EXPECT_EQ(s->steps, (std::vector<std::string>{"scaled.begin", "unscaled.begin", "unscaled.end"}));

  Time::SetTimeScale(1);
  game.Advance(0.6f);
  EXPECT_EQ(s->steps.back(), "scaled.end");
  EXPECT_GT(s->fixedUpdates, fixedBefore);
}

TEST(Routines, FixedStepWaitResumesInTheNextFixedStep) {
  testing_support::TestEngine game;
  Time::SetFixedDeltaTime(1.0f / 50.0f);
  auto* s = Node::Create("n")->AddComponent<Sequencer>();
  game.Step();
  const long fixedAtStart = Time::FixedStepCount();
  s->StartCoroutine(s->FixedThenFrame());
  game.Step(4);
  ASSERT_EQ(s->steps.size(), 2u);
  // The wait ends in the very next fixed step, so the count is one above the value read before the
  // routine started.
  EXPECT_EQ(s->steps[0], "fixed@" + std::to_string(fixedAtStart + 1));
  EXPECT_EQ(s->steps[1], "frame@" + std::to_string(s->fixedFrame + 1)) << "the frame after the fixed step's";
}

TEST(Routines, DieWithTheirComponentAndOnDeactivation) {
  testing_support::TestEngine game;
  Node* a = Node::Create("a");
  auto* killed = a->AddComponent<Sequencer>();
  killed->StartCoroutine(killed->Scaled(0.2f));
  Node* b = Node::Create("b");
  auto* hidden = b->AddComponent<Sequencer>();
  hidden->StartCoroutine(hidden->Scaled(0.2f));
  EXPECT_EQ(game.Get().RunningRoutineCount(), 2u);

  Node::Destroy(a);
  b->SetActive(false);
  // Both waits of 0.2 s would be over within this second, so only the end of the routines explains
  // the missing "scaled.end".
  game.Advance(1.0f);
  EXPECT_EQ(game.Get().RunningRoutineCount(), 0u);
  b->SetActive(true);
  game.Advance(1.0f);
  // Activating the node again does not revive its routine: the log still holds just the first
  // step.
  EXPECT_EQ(hidden->steps, (std::vector<std::string>{"scaled.begin"}));
}

TEST(Clocks, FixedStepsAccumulateOnScaledTime) {
  testing_support::TestEngine game;
  Time::SetFixedDeltaTime(0.02f);
  auto* s = Node::Create("n")->AddComponent<Sequencer>();
  game.Step(1, 0.01f);  // starts the component; its first FixedUpdate comes after Start
  const int before = s->fixedUpdates;
  game.Step(100, 0.01f);  // 1 s of game time = 50 fixed steps
  // The margin of one allows for where the accumulated remainder stands when counting begins.
  EXPECT_NEAR(s->fixedUpdates - before, 50, 1);
  Time::SetTimeScale(0.5f);
  const int half = s->fixedUpdates;
  game.Step(100, 0.01f);
  // 100 frames * 0.01 s * 0.5 is 0.5 s of game time, or 25 steps of 0.02 s.
  EXPECT_NEAR(s->fixedUpdates - half, 25, 1);
  // The frames add up to 1 + 100 + 100 = 201 of 0.01 s each; the halved time scale does not touch
  // this clock.
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.01, 1e-4);
}

}  // namespace
