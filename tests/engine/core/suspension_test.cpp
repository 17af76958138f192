// A suspended game, whatever suspends it (the application sent away, a host's full-screen ad over
// it), passes no game time, runs no fixed step, holds its sound, and comes back with an ordinary
// first frame however long it was away.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

class PauseListener : public engine::Component {
 public:
  std::vector<bool> seen;
  void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

class PauseSystem : public engine::EngineSystem {
 public:
  std::vector<bool> seen;
  void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

enum class Cause { Away, HostCover, AwayThenCoveredThenBack };

void Suspend(engine::Engine& e, Cause cause) {
  if (cause == Cause::HostCover) {
    e.BeginHostCover();
  } else {
    e.SetApplicationPaused(true);
  }
  if (cause == Cause::AwayThenCoveredThenBack) e.BeginHostCover();
}

void Resume(engine::Engine& e, Cause cause) {
  if (cause == Cause::AwayThenCoveredThenBack) {
    e.SetApplicationPaused(false);
    ASSERT_TRUE(e.ApplicationPaused()) << "still covered by the host";
    e.EndHostCover();
  } else if (cause == Cause::HostCover) {
    e.EndHostCover();
  } else {
    e.SetApplicationPaused(false);
  }
}

TEST(Suspension, NoGameTimeNoFixedStepAndOneNoticeEachWay) {
  for (const Cause cause : {Cause::Away, Cause::HostCover, Cause::AwayThenCoveredThenBack}) {
    SCOPED_TRACE(static_cast<int>(cause));
    TestEngine game;
    auto* listener = engine::Node::Create("Listener")->AddComponent<PauseListener>();
    auto& system = game.Get().AddSystem<PauseSystem>();
    game.Step(3);
    const double gameTime = engine::Time::TimeSinceStart();
    const double realTime = engine::Time::UnscaledTime();
    const long fixedSteps = engine::Time::FixedStepCount();

    Suspend(game.Get(), cause);
    ASSERT_TRUE(game.Get().ApplicationPaused());
    game.Advance(10.0f);
    EXPECT_EQ(engine::Time::TimeSinceStart(), gameTime);
    EXPECT_EQ(engine::Time::FixedStepCount(), fixedSteps);
    EXPECT_NEAR(engine::Time::UnscaledTime() - realTime, 10.0, 0.02) << "a host's own screen runs on real time";

    Resume(game.Get(), cause);
    EXPECT_FALSE(game.Get().ApplicationPaused());
    game.Step();
    EXPECT_NEAR(engine::Time::TimeSinceStart() - gameTime, TestEngine::kFrame, 1e-6);
    EXPECT_EQ(listener->seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(system.seen, (std::vector<bool>{true, false}));
  }
}

// A phone's loop stands still while its app is away; a loop that measured the time away (a
// window's, a page's) must not hand it to the game either.
TEST(Suspension, TheFirstFrameBackIsAnOrdinaryFrame) {
  TestEngine game;
  game.Step();
  game.Get().SetApplicationPaused(true);
  game.Get().SetApplicationPaused(false);
  const double gameTime = engine::Time::TimeSinceStart();
  const double realTime = engine::Time::UnscaledTime();
  game.Step(1, 30.0f);  // the half minute the window was minimised, seen by its pacer
  EXPECT_NEAR(engine::Time::UnscaledTime() - realTime, 1.0 / 60, 1e-6);
  EXPECT_NEAR(engine::Time::TimeSinceStart() - gameTime, 1.0 / 60, 1e-6);
  game.Step(1, 0.25f);
  EXPECT_NEAR(engine::Time::UnscaledTime() - realTime, 1.0 / 60 + 0.25, 1e-6) << "only the first frame back";
}

TEST(Suspension, SoundIsHeldWhereItIsAndGoesOnFromThere) {
  TestEngine game;
  auto silent = std::make_unique<engine::SilentAudioBackend>();
  engine::SilentAudioBackend* backend = silent.get();
  game.Get().AddSystem<engine::AudioSystem>(std::move(silent));
  auto* source = engine::Node::Create("Music")->AddComponent<engine::AudioSource>();
  source->SetClip(std::make_shared<engine::AudioClip>("Tune", 8000, 1, std::vector<int16_t>(8000 * 4, 1000)));
  source->SetLoop(true);
  source->Play();
  game.Step(30);
  const float heard = source->Time();
  ASSERT_EQ(backend->ActiveVoices().size(), 1u);

  game.Get().BeginHostCover();
  game.Advance(2.0f);
  EXPECT_TRUE(backend->Paused());
  EXPECT_TRUE(backend->ActiveVoices().empty()) << "nothing is heard while the game is suspended";
  EXPECT_FLOAT_EQ(source->Time(), heard);

  game.Get().EndHostCover();
  game.Step();
  EXPECT_FALSE(backend->Paused());
  EXPECT_EQ(backend->ActiveVoices().size(), 1u);
  EXPECT_GT(source->Time(), heard);
}

}  // namespace
