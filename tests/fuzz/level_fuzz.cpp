// Level files through the loader and, when it takes one, into the physics: the loader must refuse
// whatever the builder and the physics library cannot hold, with an error rather than a crash.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/level_builder.h"
#include "game/level_template.h"
#include "scenes/game_app.h"

namespace {

// Long enough for freed planks to fall and pile up, where a level the loader should have refused
// (a stack on one place) slows the physics past the fuzzer's per-input timeout.
constexpr int kFrames = 60;

engine::Engine& Game() {
  static engine::Engine* engine = [] {
    engine::Log::SetStderrEnabled(false);
    auto* e = new engine::Engine();
    GameApp::Install(*e);
    return e;
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Engine& game = Game();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<LevelTemplate> level = LevelTemplate::Parse(text, "fuzz.json", error);
  if (!level) {
    // A refusal always names the file.
    if (error.rfind("fuzz.json: ", 0) != 0) __builtin_trap();
    return 0;
  }
  engine::Node* root = LevelBuilder::Build(*level, nullptr);
  for (int i = 0; i < kFrames; ++i) game.RunFrame(1.0f / 60.0f);
  engine::Node::DestroyImmediate(root);
  return 0;
}
