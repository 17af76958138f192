// What drawing costs while the game is played, not at rest: every frame of a level's proof is
// drawn offscreen through SDL's software renderer, the drawing alone timed frame by frame.
// Reported per run (one iteration is one whole proof):
//   p50_ms, p99_ms, max_ms    the drawing of a frame (the level's first frame and the win
//                             screen's first frame among them)
//   first_ms                  the level's first frame drawn (every texture painted then)
//   over_16ms                 frames whose drawing alone took longer than a 60 Hz frame
//   per_moving_plank_ms, r2   the least-squares slope of a frame's drawing against the planks
//                             that moved since the last frame, and how well that line fits
//   floor_ms                  a memcpy of one frame of this size in the same run, the least any
//                             drawing of a changed frame could cost
// Run with `--benchmark_repetitions=7` (or more) and read min, median and max over the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/offscreen_target.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/render/render_system.h"
#include "engine/resources/resources.h"
#include "game/bar.h"
#include "game/game_manager.h"
#include "harness/play_script.h"
#include "tools/level_gen/game_session.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHeaviestLevel = 117;

std::filesystem::path NoExtraContent() { return std::filesystem::temp_directory_path() / "boltfall-bench-none"; }

// What one proof's drawing cost, frame by frame.
struct FrameLog {
  std::vector<double> drawMs;
  std::vector<int> moving;  // planks that moved since the frame before
};

// Notes the time at the start of the frame's drawing: added just before the render system.
class DrawStart : public engine::EngineSystem {
 public:
  void EndFrame() override { start = Clock::now(); }
  Clock::time_point start;
};

// Notes the drawing's end and counts the planks that moved: added just after the render system.
class DrawEnd : public engine::EngineSystem {
 public:
  DrawEnd(const DrawStart& start, FrameLog& log) : start_(start), log_(log) {}
  void EndFrame() override {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start_.start).count();
    log_.drawMs.push_back(ms);
    log_.moving.push_back(MovingPlanks());
  }

 private:
  struct Pose {
    engine::Vec3 position;
    float angle = 0;
  };
  // A plank counts as moving when it moved further than a frame comparison can see at the full
  // size (0.05 px of 100 px a unit, 0.02°) while in view or about to leave it.
  int MovingPlanks() {
    int moving = 0;
    std::unordered_map<const engine::Node*, Pose> now;
    if (!GameManager::instance) return 0;
    for (const engine::Ref<Bar>& bar : GameManager::instance->bars) {
      if (!bar) continue;
      const engine::Node* node = bar->GetNode();
      const Pose pose{node->Position(), node->EulerAngles().z};
      now[node] = pose;
      const auto before = last_.find(node);
      if (before == last_.end() || std::fabs(pose.position.y) > 13.0f) continue;
      const engine::Vec3 d = pose.position - before->second.position;
      if (std::fabs(d.x) > 5e-4f || std::fabs(d.y) > 5e-4f || std::fabs(pose.angle - before->second.angle) > 0.02f)
        ++moving;
    }
    last_ = std::move(now);
    return moving;
  }

  const DrawStart& start_;
  FrameLog& log_;
  std::unordered_map<const engine::Node*, Pose> last_;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1);
  return v[i];
}

// The median of a few copies of one frame's pixels: the floor of drawing a changed frame.
double MemcpyFloorMs(int width, int height) {
  const size_t bytes = static_cast<size_t>(width) * height * 4;
  std::vector<unsigned char> from(bytes, 1), to(bytes, 0);
  std::vector<double> ms;
  for (int i = 0; i < 31; ++i) {
    from[static_cast<size_t>(i) % bytes] = static_cast<unsigned char>(i);
    const Clock::time_point t = Clock::now();
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
  }
  return Percentile(ms, 0.5);
}

// Plays `level`'s proof with every frame drawn at width × height; false when it did not win.
bool PlayDrawn(int level, int width, int height, FrameLog& log, std::string& error) {
  const std::string name = "Scripts/" + std::to_string(level) + ".play";
  engine::OffscreenTarget target(width, height);
  bool won = false;
  {
    GameSession session(NoExtraContent(), level);
    // The screen's size is the engine's state: set in the session's own engine.
    engine::Screen::SetResolution(width, height);
    engine::Engine& engine = engine::Engine::Current();
    auto& start = engine.AddSystem<DrawStart>();
    auto& renderer = engine.AddSystem<engine::RenderSystem>();
    engine.AddSystem<DrawEnd>(start, log);
    renderer.SetDevice(&target.Device());
    const std::optional<PlayScript> script =
        PlayScript::Parse(engine::Resources::LoadText(name).value_or(""), name, error);
    if (script) {
      const PlayScript::Summary summary = script->Run(GameSession::kFrame);
      won = summary.state == "won";
      if (!won) error = "the proof did not win: " + summary.Line();
    }
    renderer.SetDevice(nullptr);  // the target's renderer owns the textures
  }
  return won;
}

struct Fit {
  double slope = 0, r2 = 0;
};

// Drawing time against moving planks, by least squares.
Fit FitPerPlank(const FrameLog& log) {
  const size_t n = log.drawMs.size();
  if (n < 2) return {};
  double sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
  for (size_t i = 0; i < n; ++i) {
    const double x = log.moving[i], y = log.drawMs[i];
    sx += x, sy += y, sxx += x * x, sxy += x * y, syy += y * y;
  }
  const double vx = n * sxx - sx * sx, vy = n * syy - sy * sy, cxy = n * sxy - sx * sy;
  if (vx <= 0 || vy <= 0) return {};
  return {cxy / vx, cxy * cxy / (vx * vy)};
}

void Report(benchmark::State& state, const std::vector<FrameLog>& logs, int width, int height) {
  FrameLog all;
  double first = 0;
  for (const FrameLog& log : logs) {
    all.drawMs.insert(all.drawMs.end(), log.drawMs.begin(), log.drawMs.end());
    all.moving.insert(all.moving.end(), log.moving.begin(), log.moving.end());
    if (!log.drawMs.empty()) first = std::max(first, log.drawMs.front());
  }
  const Fit fit = FitPerPlank(all);
  state.counters["frames"] = static_cast<double>(all.drawMs.size());
  state.counters["p50_ms"] = Percentile(all.drawMs, 0.50);
  state.counters["p99_ms"] = Percentile(all.drawMs, 0.99);
  state.counters["max_ms"] = all.drawMs.empty() ? 0 : *std::max_element(all.drawMs.begin(), all.drawMs.end());
  state.counters["first_ms"] = first;
  state.counters["over_16ms"] =
      static_cast<double>(std::count_if(all.drawMs.begin(), all.drawMs.end(), [](double ms) { return ms > 16.7; }));
  state.counters["per_moving_plank_ms"] = fit.slope;
  state.counters["r2"] = fit.r2;
  state.counters["floor_ms"] = MemcpyFloorMs(width, height);
}

// The heaviest level's proof, every frame drawn.
void BM_HeaviestProofDrawn(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::vector<FrameLog> logs;
  for (auto _ : state) {
    logs.assign(1, {});
    std::string error;
    if (!PlayDrawn(kHeaviestLevel, width, height, logs[0], error)) return state.SkipWithError(error.c_str());
  }
  Report(state, logs, width, height);
}

// Every committed proof, every frame drawn: the figures are over all their frames together and
// first_ms is the slowest of the levels' first frames. Several minutes a run.
void BM_EveryProofDrawn(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::vector<FrameLog> logs;
  for (auto _ : state) {
    logs.clear();
    for (int level = 1;; ++level) {
      if (!engine::Resources::LoadText("Scripts/" + std::to_string(level) + ".play")) {
        // Resources need a search root before any session has set one.
        if (level > 1) break;
        GameSession probe(NoExtraContent(), 1);
        if (!engine::Resources::LoadText("Scripts/1.play")) return state.SkipWithError("no proofs found");
      }
      logs.emplace_back();
      std::string error;
      if (!PlayDrawn(level, width, height, logs.back(), error))
        return state.SkipWithError(("level " + std::to_string(level) + ": " + error).c_str());
    }
  }
  Report(state, logs, width, height);
}

BENCHMARK(BM_HeaviestProofDrawn)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EveryProofDrawn)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
