// What the level editor's checks cost on the heaviest committed level, and how long its link is:
// the proof runs at a tap, the difficulty figure on a worker thread, the link at a share.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "game/difficulty_estimate.h"
#include "game/level_link.h"
#include "game/level_template.h"
#include "game/win_proof.h"

namespace {

constexpr int kHeaviestLevel = 117;

std::string HeaviestJson() {
  engine::Engine engine;
  return engine::Resources::LoadText("Levels/" + std::to_string(kHeaviestLevel) + ".json").value_or("");
}

LevelTemplate Heaviest() {
  std::string error;
  return LevelTemplate::Parse(HeaviestJson(), "level", error).value_or(LevelTemplate{});
}

void BM_WinProofOfTheHeaviestLevel(benchmark::State& state) {
  const LevelTemplate level = Heaviest();
  WinProof::Result proof;
  for (auto _ : state) benchmark::DoNotOptimize(proof = WinProof::Check(level));
  state.counters["moves"] = static_cast<double>(proof.taps.size() / 2);
  state.counters["states"] = proof.states;
}

void BM_DifficultyOfTheHeaviestLevel(benchmark::State& state) {
  const LevelTemplate level = Heaviest();
  for (auto _ : state) {
    DifficultyEstimate estimate(level);
    while (estimate.PlayNext()) {
    }
    benchmark::DoNotOptimize(estimate.Result());
  }
}

void BM_LinkOfTheHeaviestLevel(benchmark::State& state) {
  const std::string json = HeaviestJson();
  std::string error, link;
  for (auto _ : state) {
    link = LevelLink::Encode(json, error).value_or("");
    benchmark::DoNotOptimize(LevelLink::Decode(link, error));
  }
  state.counters["characters"] = static_cast<double>(link.size());
  state.counters["json_bytes"] = static_cast<double>(json.size());
}

}  // namespace

BENCHMARK(BM_WinProofOfTheHeaviestLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DifficultyOfTheHeaviestLevel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LinkOfTheHeaviestLevel)->Unit(benchmark::kMicrosecond);
