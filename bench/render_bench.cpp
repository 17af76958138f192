// Drawing a level-sized scene: the per-frame cost with every texture painted (the draw list,
// sorting and quad maths), and the cost of painting one plank, paid once per plank and size.
// The gallery frame is the whole picture as it reaches the pixels: SDL's software renderer
// turning and blending every quad of the gallery scene into an offscreen surface.
#include <benchmark/benchmark.h>

#include "engine/backend/sdl/offscreen_target.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_device.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_painter.h"
#include "engine/render/sprite_renderer.h"
#include "tools/gallery/gallery_scene.h"

namespace {
using namespace engine;

Sprite PlankSprite(unsigned seed) {
  Sprite s{SpriteKind::Plank, {4.5f, 1.1f}};
  s.holes = {{-1.7f, 0}, {0, 0}, {1.7f, 0}};
  s.holeRadius = 0.34f;
  s.seed = seed;
  return s;
}

// 15 planks in sorting groups, 40 bolts and 64 board holes, as the largest levels have.
void BuildLevel() {
  Node* cam = Node::Create("Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  Node* board = Node::Create("Board");
  board->AddComponent<SpriteRenderer>()->sprite = Sprite{SpriteKind::Board, {9.6f, 10.2f}};
  for (int i = 0; i < 64; ++i) {
    Node* hole = Node::Create("Hole", board);
    hole->SetLocalPosition({-3.5f + (i % 8), -3.5f + (i / 8), 0});
    hole->AddComponent<SpriteRenderer>()->sprite = Sprite{SpriteKind::BoardHole, {0.78f, 0.78f}};
  }
  for (int i = 0; i < 15; ++i) {
    Node* plank = Node::Create("Plank", board);
    plank->SetLocalEulerAngles({0, 0, i * 12.0f});
    plank->AddComponent<SortingGroup>()->sortingOrder = i;
    plank->AddComponent<SpriteRenderer>()->sprite = PlankSprite(static_cast<unsigned>(i));
    for (int b = 0; b < (i < 10 ? 3 : 1); ++b) {
      Node* bolt = Node::Create("Bolt", plank);
      bolt->SetLocalPosition({-1.7f + 1.7f * b, 0, 0});
      bolt->AddComponent<SpriteRenderer>()->sprite = Sprite{SpriteKind::Bolt, {0.82f, 0.82f}};
    }
  }
}

void BM_DrawLevelFrame(benchmark::State& state) {
  Engine engine;
  NullRenderDevice device(1080, 1920);
  auto& renderer = engine.AddSystem<RenderSystem>(&device);
  BuildLevel();
  engine.RunFrame(1.0f / 60.0f);  // paints every texture once
  for (auto _ : state) renderer.DrawFrame();
}
BENCHMARK(BM_DrawLevelFrame)->Unit(benchmark::kMicrosecond);

// The argument is the plank's layer: 0 wears no mark, 9 to 15 their layer's mark.
void BM_PaintPlank(benchmark::State& state) {
  Engine engine;  // the painters read the engine's drawing quality
  Sprite plank = PlankSprite(3);
  plank.variant = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(SpritePainter::Paint(plank, 450, 110, SpriteVariant::Body));
}
BENCHMARK(BM_PaintPlank)->Arg(0)->Arg(9)->Arg(12)->Arg(15)->Unit(benchmark::kMicrosecond);

// One frame of the gallery at the window's default size and at the full portrait size, as the
// golden-image test sees it (30 frames in: textures painted, particles in flight).
void BM_DrawGalleryFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  OffscreenTarget target(width, height);
  {
    Engine engine;
    Screen::SetResolution(width, height);
    auto& renderer = engine.AddSystem<RenderSystem>(&target.Device());
    engine.RegisterScene(0, [] { gallery::GalleryScene::Build(); });
    engine.LoadSceneNow(0);
    for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
      // The same frame again would be skipped as unchanged; the cost of painting is the point.
      target.Device().Invalidate();
      renderer.DrawFrame();
      benchmark::ClobberMemory();
    }
    renderer.SetDevice(nullptr);  // the target's renderer owns the textures
  }
}
BENCHMARK(BM_DrawGalleryFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
