#include "engine/backend/sdl/desktop_runner.h"

#include <SDL.h>

#include <string>

#include "engine/backend/sdl/font_library.h"
#include "engine/backend/sdl/window_loop.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/device/splash_screen.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
// How long an away window sleeps between looks at its events: the look costs nothing, and a
// quit or a return is seen within this.
constexpr int kAwayWaitMilliseconds = 250;
}  // namespace

RenderSystem& EnsureRenderSystem() {
  Engine& engine = Engine::Current();
  if (auto* existing = engine.GetSystem<RenderSystem>()) return *existing;
  return engine.AddSystem<RenderSystem>();
}

DesktopRunner::DesktopRunner(const DesktopOptions& options, std::function<void()> onQuit, FrameStep runFrame)
    : options_(options), onQuit_(std::move(onQuit)), runFrame_(std::move(runFrame)) {}

void DesktopRunner::RunGameFrame(float dt) {
  if (runFrame_) {
    runFrame_(dt);
  } else {
    Engine::Current().RunFrame(dt);
  }
}

int DesktopRunner::Run() {
  // Every screen has text: better a clear refusal now than a game without letters.
  if (const std::string missing = FontLibrary::MissingFaces(); !missing.empty()) {
    Log::Error(missing);
    return 1;
  }
  RenderSystem& renderer = EnsureRenderSystem();
  const int result = options_.headless ? RunHeadless(renderer) : RunWindowed(renderer);
  renderer.SetDevice(nullptr);
  return result;
}

void DesktopRunner::Finish() {
  if (onQuit_) onQuit_();
}

int DesktopRunner::RunHeadless(RenderSystem& renderer) {
  // Nobody sees a splash without a window, but the game's load-time hooks still run.
  SplashScreen::RunLoadHooks();
  Screen::SetResolution(options_.width, options_.height);
  Screen::SetNativeSize(options_.width, options_.height);
  if (Engine::Current().ActiveSceneIndex() < 0) Engine::Current().LoadSceneNow(0);
  // Nothing is drawn but the screenshot: painting textures no one sees would only cost time.
  renderer.SetDevice(nullptr);
  const float dt = options_.fixedDt > 0 ? options_.fixedDt : kHeadlessFrame;
  const long frames = options_.frames > 0 ? options_.frames : 1;
  bool ok = true;
  for (long i = 0; i < frames; ++i) {
    if (i + 1 == frames && !options_.screenshot.empty()) {
      ok = RunScreenshotFrame(
          renderer, [&] { RunGameFrame(dt); }, options_.screenshot);
    } else {
      RunGameFrame(dt);
    }
  }
  Finish();
  return ok ? 0 : 1;
}

int DesktopRunner::RunWindowed(RenderSystem& renderer) {
  WindowLoop loop(options_, renderer, runFrame_, WindowLoop::Host::PacesItself);
  if (!loop.Open()) return 1;
  while (loop.Step()) {
    // Away, nothing runs: sleep until the window's next event rather than spin.
    if (loop.Away()) SDL_WaitEventTimeout(nullptr, kAwayWaitMilliseconds);
  }
  const int result = loop.Result();
  loop.Close();
  Finish();
  return result;
}

int RunDesktop(const DesktopOptions& options, std::function<void()> onQuit, DesktopRunner::FrameStep runFrame) {
  return DesktopRunner(options, std::move(onQuit), std::move(runFrame)).Run();
}

}  // namespace engine
