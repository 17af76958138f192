#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/resources.h"
#include "game/bolt.h"
#include "game/game_manager.h"
#include "harness/play_script.h"
#include "tools/level_gen/game_session.h"

namespace {

using Clock = std::chrono::steady_clock;

// The heaviest level of the campaign: the most planks, holes and bolts at once.
constexpr int kHeaviestLevel = 117;

std::filesystem::path NoExtraContent() { return std::filesystem::temp_directory_path() / "boltfall-bench-none"; }

double LibraryStepMilliseconds() { return engine::PhysicsWorld::Current().LibraryStepMilliseconds(); }

// Frames of a level standing still, with what the physics library's own steps cost among them.
void RunFramesAtRest(benchmark::State& state) {
  const double stepsBefore = LibraryStepMilliseconds();
  for (auto _ : state) engine::Engine::Current().RunFrame(GameSession::kFrame);
  const double steps = LibraryStepMilliseconds() - stepsBefore;
  state.counters["box2d_per_frame_us"] = steps * 1000.0 / static_cast<double>(state.iterations());
}

// One frame of the game with the level at rest: every plank still up, nothing tapped.
void BM_FrameOfTheHeaviestLevelAtRest(benchmark::State& state) {
  GameSession game(NoExtraContent(), kHeaviestLevel);
  game.Frames(60);
  RunFramesAtRest(state);
}

// The same with a bolt picked up: the holes it may go to glow and breathe.
void BM_FrameOfTheHeaviestLevelWithABoltLifted(benchmark::State& state) {
  GameSession game(NoExtraContent(), kHeaviestLevel);
  game.Frames(60);
  for (Bolt* bolt : engine::Node::FindObjectsOfType<Bolt>()) {
    if (bolt->Locked) continue;
    game.Tap(bolt->GetNode()->Position().xy());
    break;
  }
  game.Frames(30);
  const GameManager* gm = GameManager::instance.Get();
  if (!gm || !gm->SelectedBolt) {
    state.SkipWithError("no bolt was lifted");
    return;
  }
  RunFramesAtRest(state);
  if (!gm->SelectedBolt) state.SkipWithError("the bolt was put down");
}

// The frames of the level's proof, from the first tap to the win: bolts moved, planks swinging,
// falling and passing bolt heads. Reported per frame, and against the time the physics library's
// own steps took in those frames: `frame_per_box2d` is the whole frame over the library's step,
// `logic_per_box2d` everything else the frame does over it.
void BM_FramesOfTheHeaviestLevelPlayedThrough(benchmark::State& state) {
  const std::string name = "Scripts/" + std::to_string(kHeaviestLevel) + ".play";
  std::optional<PlayScript> script;
  long frames = 0;
  double frameSeconds = 0;
  double stepSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      GameSession game(NoExtraContent(), kHeaviestLevel);
      std::string error;
      if (!script) script = PlayScript::Parse(engine::Resources::LoadText(name).value_or(""), name, error);
      const long before = engine::Time::FrameCount();
      const double stepsBefore = LibraryStepMilliseconds();
      state.ResumeTiming();
      const Clock::time_point started = Clock::now();
      const PlayScript::Summary summary = script->Run(GameSession::kFrame);
      frameSeconds += std::chrono::duration<double>(Clock::now() - started).count();
      state.PauseTiming();
      stepSeconds += (LibraryStepMilliseconds() - stepsBefore) / 1000.0;
      frames += engine::Time::FrameCount() - before;
      if (summary.state != "won") state.SkipWithError(("the proof did not win: " + summary.Line()).c_str());
    }
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["per_frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (frames == 0 || stepSeconds <= 0) return;
  state.counters["box2d_per_frame_us"] = stepSeconds * 1e6 / static_cast<double>(frames);
  state.counters["frame_per_box2d"] = frameSeconds / stepSeconds;
  state.counters["logic_per_box2d"] = (frameSeconds - stepSeconds) / stepSeconds;
}

BENCHMARK(BM_FrameOfTheHeaviestLevelAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfTheHeaviestLevelWithABoltLifted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramesOfTheHeaviestLevelPlayedThrough)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
