// Shows the gallery scene.
// Usage: boltfall_gallery [--headless] [--frames N] [--screenshot FILE] [--size WxH] [--frame-stats]
// --frame-stats prints the medians of the frame times when the run ends (see frame_stats.h).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/backend/sdl/desktop_runner.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "tools/gallery/frame_stats.h"
#include "tools/gallery/gallery_scene.h"

int main(int argc, char** argv) {
  std::vector<std::string> rest;
  const engine::DesktopOptions options = engine::ParseDesktopOptions(argc, argv, &rest);
  const bool frameStats = std::find(rest.begin(), rest.end(), "--frame-stats") != rest.end();
  engine::Engine engine;
  engine.RegisterScene(0, [] { gallery::GalleryScene::Build(); });
  gallery::FrameStats* stats = nullptr;
  if (frameStats) {
    // The runner keeps a render system that exists; the stats come after it to see the drawing.
    engine.AddSystem<engine::RenderSystem>();
    stats = &engine.AddSystem<gallery::FrameStats>();
  }
  const int result = engine::RunDesktop(options, nullptr);
  if (stats) std::printf("%s\n", stats->Summary().c_str());
  return result;
}
