#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A typical piece's per-frame work: read the clock, turn the node a little.
class Spinner : public engine::CloneableComponent<Spinner> {
 public:
  void Update() override {
    engine::Node* node = GetNode();
    node->SetLocalEulerAngles(node->LocalEulerAngles() + engine::Vec3{0, 0, 90.0f * engine::Time::DeltaTime()});
  }
};

// A board-sized scene: 100 parents (planks) of 9 children each (holes, bolts), every node
// carrying a component that updates.
void BuildScene(int nodes) {
  constexpr int kChildren = 9;
  for (int made = 0; made < nodes;) {
    engine::Node* parent = engine::Node::Create("Parent");
    parent->AddComponent<Spinner>();
    ++made;
    for (int i = 0; i < kChildren && made < nodes; ++i, ++made)
      engine::Node::Create("Child", parent)->AddComponent<Spinner>();
  }
}

void BM_FrameOfASceneWithUpdatingComponents(benchmark::State& state) {
  engine::Engine engine;
  BuildScene(static_cast<int>(state.range(0)));
  engine.RunFrame(kFrame);  // Start runs once, outside the measurement
  for (auto _ : state) engine.RunFrame(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfASceneWithUpdatingComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Replay and next level reload the game scene: every node destroyed, the scene built again.
void BM_SceneReload(benchmark::State& state) {
  engine::Engine engine;
  const int nodes = static_cast<int>(state.range(0));
  engine.RegisterScene(1, [nodes] { BuildScene(nodes); });
  engine.LoadSceneNow(1);
  for (auto _ : state) engine.LoadSceneNow(1);
  state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(BM_SceneReload)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Endless pulses never finish, so every frame plays all of them.
void BM_FrameWithRunningTweens(benchmark::State& state) {
  engine::Engine engine;
  auto& tweens = engine.AddSystem<engine::TweenSystem>();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::Node* node = engine::Node::Create("Pulse");
    engine::Tweens::Scale(node, 1.1f, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .SetLoops(engine::Playable::kEndless, engine::LoopType::Yoyo)
        .SetUpdate(i % 2 == 0);
  }
  engine.RunFrame(kFrame);
  for (auto _ : state) engine.RunFrame(kFrame);
  if (tweens.ActiveCount() != static_cast<size_t>(count)) state.SkipWithError("tweens stopped playing");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(500)->Unit(benchmark::kMicrosecond);

// The cost of starting tweens: a screen opening starts a handful, a fly-in a few more.
void BM_StartAndFinishTweens(benchmark::State& state) {
  engine::Engine engine;
  engine.AddSystem<engine::TweenSystem>();
  engine::Node* node = engine::Node::Create("Target");
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) engine::Tweens::Scale(node, 1.0f, 0.0f);
    engine.RunFrame(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StartAndFinishTweens)->Arg(100)->Unit(benchmark::kMicrosecond);

// What a facade read costs now that its value lives in the current engine's state: the screen
// size is read by every widget and camera each frame.
void BM_ScreenSizeRead(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) benchmark::DoNotOptimize(engine::Screen::Width() + engine::Screen::Height());
}
BENCHMARK(BM_ScreenSizeRead);

}  // namespace
