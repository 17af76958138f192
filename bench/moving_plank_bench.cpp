// What one moving plank costs to draw offscreen in software: a board with a plank on it at the
// level's scale (100 pixels a unit at 1080 x 1920), the plank turned to a new angle every frame
// and so drawn as it moves (its shadow and its wood), against as many frames without it. A
// small sprite outside the view moves in all of them, so that each is painted (the board from the
// composed layer). Reported per run:
//   per_moving_plank_ms  the median frame with the plank moving less the median frame without
//   moving_ms, without_ms the two medians
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/backend/sdl/offscreen_target.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"

namespace {
using namespace engine;
using Clock = std::chrono::steady_clock;

Node* BuildBoardWithAPlank() {
  Node* cam = Node::Create("Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  Node* board = Node::Create("Board");
  board->AddComponent<SpriteRenderer>()->sprite = Sprite{SpriteKind::Board, {9.6f, 13.0f}};
  Node* plank = Node::Create("Plank");
  plank->AddComponent<SortingGroup>()->sortingOrder = 5;
  auto* wood = plank->AddComponent<SpriteRenderer>();
  wood->sprite = Sprite{SpriteKind::Plank, {4.5f, 1.0f}};
  wood->sprite.holes = {{-1.75f, 0}, {1.75f, 0}};
  wood->sprite.holeRadius = 0.34f;
  wood->color = Color::FromRgb(0xf2a65a);
  return plank;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_MovingPlankDrawn(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  OffscreenTarget target(width, height);
  std::vector<double> moving, rest;
  {
    Engine engine;
    Screen::SetResolution(width, height);
    auto& renderer = engine.AddSystem<RenderSystem>(&target.Device());
    Node* plank = BuildBoardWithAPlank();
    Node* marker = Node::Create("Marker");
    marker->AddComponent<SpriteRenderer>()->sprite = Sprite{SpriteKind::Rect, {0.1f, 0.1f}};
    marker->SetPosition({-40, 0, 0});
    for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 60.0f);  // the board settles into the layer
    float angle = 17.0f;
    float step = 0;
    const auto timed = [&](std::vector<double>& log) {
      step += 0.5f;
      marker->SetPosition({-40 - step, 0, 0});
      const Clock::time_point t = Clock::now();
      renderer.DrawFrame();
      log.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
    };
    for (auto _ : state) {
      angle += 0.37f;  // a new angle every frame, as a swinging plank has
      plank->SetLocalEulerAngles({0, 0, angle});
      timed(moving);
      benchmark::ClobberMemory();
    }
    // The same number of frames without it.
    plank->SetActive(false);
    for (size_t i = 0; i < moving.size(); ++i) timed(rest);
    renderer.SetDevice(nullptr);  // the target's renderer owns the textures
  }
  state.counters["moving_ms"] = Median(moving);
  state.counters["without_ms"] = Median(rest);
  state.counters["per_moving_plank_ms"] = Median(moving) - Median(rest);
}
BENCHMARK(BM_MovingPlankDrawn)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
