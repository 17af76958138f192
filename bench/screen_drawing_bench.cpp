// What the game's screens cost to draw and to hold: one session of the heaviest level with every
// frame drawn offscreen through SDL's software renderer, opening the settings dialog, both tool
// shops, the time-out screen (the clock run out) and, after a replay, the win screen at the end
// of the level's proof. Reported per run:
//   p50_ms, p99_ms, max_ms  the drawing of a frame, screens opening and closing among them
//   created_MiB             the pixels of every texture made in the session
//   peak_textures_MiB       the most held at once
//   peak_rss_MiB            the process's peak resident memory so far (run this benchmark alone,
//                           `--benchmark_filter=EveryScreenDrawn/540`, for the session's own)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/offscreen_target.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/core/screen.h"
#include "engine/render/render_system.h"
#include "engine/resources/resources.h"
#include "harness/play_script.h"
#include "tools/level_gen/game_session.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHeaviestLevel = 117;

// Times the drawing of every frame: added around the render system.
class DrawTimer : public engine::EngineSystem {
 public:
  explicit DrawTimer(std::vector<double>* log = nullptr, const DrawTimer* start = nullptr) : log_(log), start_(start) {}
  void EndFrame() override {
    at = Clock::now();
    if (log_) log_->push_back(std::chrono::duration<double, std::milli>(at - start_->at).count());
  }
  Clock::time_point at;

 private:
  std::vector<double>* log_;
  const DrawTimer* start_;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1)];
}

double PeakRssMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Every screen opened and closed by the keyboard's escape, then the level lost and replayed to
// its win.
std::string SessionScript(const std::string& proof) {
  const std::string panel = "/Canvas/GameManager/GamePanel/";
  std::string script;
  for (const char* button : {"Settings Button", "Screw Button", "Bomb Button"})
    script += "tapui " + panel + button + "\nwait 1\nkey escape\nwait 1\n";
  script += "wait 100\ntapui /Canvas/GameManager/LosePanel/Replay Button\nwait 1\n";
  return script + proof + "\nwait 4\n";
}

void BM_EveryScreenDrawn(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::vector<double> ms;
  double created = 0, peak = 0;
  for (auto _ : state) {
    ms.clear();
    engine::OffscreenTarget target(width, height);
    {
      GameSession session(std::filesystem::temp_directory_path() / "boltfall-bench-none", kHeaviestLevel);
      engine::Screen::SetResolution(width, height);
      engine::Engine& engine = engine::Engine::Current();
      auto& start = engine.AddSystem<DrawTimer>();
      auto& renderer = engine.AddSystem<engine::RenderSystem>();
      engine.AddSystem<DrawTimer>(&ms, &start);
      renderer.SetDevice(&target.Device());
      const std::string name = "Scripts/" + std::to_string(kHeaviestLevel) + ".play";
      std::string error;
      const std::optional<PlayScript> script =
          PlayScript::Parse(SessionScript(engine::Resources::LoadText(name).value_or("")), name, error);
      if (!script) return state.SkipWithError(error.c_str());
      const PlayScript::Summary summary = script->Run(GameSession::kFrame);
      renderer.SetDevice(nullptr);
      if (summary.state != "won") return state.SkipWithError(("the session did not win: " + summary.Line()).c_str());
    }
    created = static_cast<double>(target.Device().CreatedTextureBytes()) / (1 << 20);
    peak = static_cast<double>(target.Device().PeakTextureBytes()) / (1 << 20);
  }
  state.counters["frames"] = static_cast<double>(ms.size());
  state.counters["p50_ms"] = Percentile(ms, 0.50);
  state.counters["p99_ms"] = Percentile(ms, 0.99);
  state.counters["max_ms"] = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
  state.counters["created_MiB"] = created;
  state.counters["peak_textures_MiB"] = peak;
  state.counters["peak_rss_MiB"] = PeakRssMiB();
}

BENCHMARK(BM_EveryScreenDrawn)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
