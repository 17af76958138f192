#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "harness/play_script.h"
#include "tools/level_gen/game_session.h"

namespace {

// The heaviest level of the campaign: the most planks, holes and bolts at once.
constexpr int kHeaviestLevel = 117;

std::filesystem::path NoExtraContent() { return std::filesystem::temp_directory_path() / "boltfall-bench-none"; }

// One frame of the game with the level at rest: every plank still up, nothing tapped.
void BM_FrameOfTheHeaviestLevelAtRest(benchmark::State& state) {
  GameSession game(NoExtraContent(), kHeaviestLevel);
  game.Frames(60);
  for (auto _ : state) engine::Engine::Current().RunFrame(GameSession::kFrame);
}

// The frames of the level's proof, from the first tap to the win: bolts moved, planks swinging,
// falling and passing bolt heads. Reported per frame.
void BM_FramesOfTheHeaviestLevelPlayedThrough(benchmark::State& state) {
  const std::string name = "Scripts/" + std::to_string(kHeaviestLevel) + ".play";
  std::optional<PlayScript> script;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      GameSession game(NoExtraContent(), kHeaviestLevel);
      std::string error;
      if (!script) script = PlayScript::Parse(engine::Resources::LoadText(name).value_or(""), name, error);
      const long before = engine::Time::FrameCount();
      state.ResumeTiming();
      const PlayScript::Summary summary = script->Run(GameSession::kFrame);
      state.PauseTiming();
      frames += engine::Time::FrameCount() - before;
      if (summary.state != "won") state.SkipWithError(("the proof did not win: " + summary.Line()).c_str());
    }
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["per_frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FrameOfTheHeaviestLevelAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramesOfTheHeaviestLevelPlayedThrough)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
