// Shows the gallery scene. Usage: boltfall_gallery [--headless] [--frames N] [--screenshot FILE]
#include "engine/backend/sdl/desktop_runner.h"
#include "engine/core/engine.h"
#include "tools/gallery/gallery_scene.h"

int main(int argc, char** argv) {
  const engine::DesktopOptions options = engine::ParseDesktopOptions(argc, argv, nullptr);
  engine::Engine engine;
  engine.RegisterScene(0, [] { gallery::GalleryScene::Build(); });
  return engine::RunDesktop(options, nullptr);
}
