// What drawing the game costs through SDL's software renderer, offscreen: the heaviest level's
// frame at the full portrait size and at the window's default size, a frame of the level at rest,
// and start-up to the first frame drawn. Texture memory is reported as counters (MiB).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/backend/sdl/offscreen_target.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_group.h"
#include "game/bar.h"
#include "game/game_manager.h"
#include "tools/level_gen/game_session.h"

namespace {

constexpr int kHeaviestLevel = 117;
constexpr double kMiB = 1024.0 * 1024.0;

std::filesystem::path NoExtraContent() { return std::filesystem::temp_directory_path() / "boltfall-bench-none"; }

// The heaviest level drawn into an offscreen picture of the benchmark's size.
class DrawnLevel {
 public:
  DrawnLevel(int width, int height) : target_(width, height) {
    session_ = std::make_unique<GameSession>(NoExtraContent(), kHeaviestLevel);
    // The screen's size is the engine's state: set in the session's own engine.
    engine::Screen::SetResolution(width, height);
    renderer_ = engine::Engine::Current().GetSystem<engine::RenderSystem>();
    if (!renderer_) renderer_ = &engine::Engine::Current().AddSystem<engine::RenderSystem>();
    renderer_->SetDevice(&target_.Device());
  }
  ~DrawnLevel() {
    renderer_->SetDevice(nullptr);  // the target's renderer owns the textures
    session_.reset();
  }

  void Frames(int n) { session_->Frames(n); }
  engine::RenderSystem& Renderer() { return *renderer_; }
  engine::SdlRenderDevice& Device() { return target_.Device(); }
  void Report(benchmark::State& state) {
    state.counters["textures_MiB"] = static_cast<double>(Device().TextureBytes()) / kMiB;
    state.counters["peak_textures_MiB"] = static_cast<double>(Device().PeakTextureBytes()) / kMiB;
    state.counters["layered_draws"] = static_cast<double>(Device().LayerDrawCount());
    state.counters["draws"] = static_cast<double>(Device().DrawCount());
    // Pixels blended in the last frame painted over the game area's pixels.
    state.counters["overdraw"] = Device().Overdraw();
    state.counters["pictures_at_rest"] = static_cast<double>(Renderer().Posed()->PictureCount());
  }

 private:
  engine::OffscreenTarget target_;
  std::unique_ptr<GameSession> session_;
  engine::RenderSystem* renderer_ = nullptr;
};

// The plank drawn first (lowest) or last (highest) of the board.
engine::Node* PlankAtEnd(bool highest) {
  engine::Node* found = nullptr;
  for (const engine::Ref<Bar>& bar : GameManager::instance->bars) {
    if (!bar) continue;
    engine::Node* node = bar->GetNode();
    const int order = node->GetComponent<engine::SortingGroup>()->sortingOrder;
    const int best = found ? found->GetComponent<engine::SortingGroup>()->sortingOrder : 0;
    if (!found || (highest ? order > best : order < best)) found = node;
  }
  return found;
}

engine::Node* LowestPlank() { return PlankAtEnd(false); }

// The level settled, painted again in full each time as after an uncovered window: the composed
// layer and the pictures at rest in use.
void BM_HeaviestLevelRepainted(benchmark::State& state) {
  DrawnLevel level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  level.Frames(180);
  for (auto _ : state) {
    level.Device().Invalidate();
    level.Renderer().DrawFrame();
    benchmark::ClobberMemory();
  }
  level.Report(state);
}

// A busy frame: the lowest plank of the board swings by a degree every frame, so it and all that
// lies above it are drawn one by one, the planks above from their pictures at rest.
void BM_HeaviestLevelWithTheLowestPlankSwinging(benchmark::State& state) {
  DrawnLevel level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  level.Frames(180);
  engine::Node* plank = LowestPlank();
  if (!plank) return state.SkipWithError("no plank in the level");
  const engine::Vec3 rest = plank->LocalEulerAngles();
  float swing = 1;
  for (auto _ : state) {
    swing = -swing;
    plank->SetLocalEulerAngles({rest.x, rest.y, rest.z + swing});
    level.Renderer().DrawFrame();
    benchmark::ClobberMemory();
  }
  level.Report(state);
}

// The whole frame of the game (logic, physics, drawing) with the level at rest: nothing painted.
void BM_HeaviestLevelFrameAtRest(benchmark::State& state) {
  DrawnLevel level(540, 960);
  level.Frames(600);
  const long paintsBefore = level.Device().PaintCount();
  for (auto _ : state) engine::Engine::Current().RunFrame(GameSession::kFrame);
  state.counters["paints"] = static_cast<double>(level.Device().PaintCount() - paintsBefore);
  level.Report(state);
}

// From a fresh engine to the level's first frame drawn offscreen at the window's default size.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    {
      DrawnLevel level(540, 960);
      level.Frames(1);
      state.PauseTiming();
      level.Report(state);
    }
    state.ResumeTiming();
  }
}

// One moving plank and nothing else: the top plank of the board swings by a degree every frame,
// so all below it stays in the composed layer and the frame's cost over BM_HeaviestLevelRepainted
// is what one moving plank (its shadow, its wood and its bolts) costs to draw.
void BM_HeaviestLevelWithTheTopPlankSwinging(benchmark::State& state) {
  DrawnLevel level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  level.Frames(180);
  engine::Node* plank = PlankAtEnd(true);
  if (!plank) return state.SkipWithError("no plank in the level");
  const engine::Vec3 rest = plank->LocalEulerAngles();
  float swing = 1;
  for (auto _ : state) {
    swing = -swing;
    plank->SetLocalEulerAngles({rest.x, rest.y, rest.z + swing});
    level.Renderer().DrawFrame();
    benchmark::ClobberMemory();
  }
  level.Report(state);
}

BENCHMARK(BM_HeaviestLevelRepainted)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaviestLevelWithTheLowestPlankSwinging)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaviestLevelWithTheTopPlankSwinging)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaviestLevelFrameAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
