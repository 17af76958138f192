#include "engine/backend/sdl/desktop_runner.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/font_library.h"
#include "engine/backend/sdl/frame_pacer.h"
#include "engine/backend/sdl/offscreen_target.h"
#include "engine/backend/sdl/sdl_input_feed.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/backend/sdl/window_presence.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/device/splash_screen.h"
#include "engine/render/render_system.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
#ifndef __EMSCRIPTEN__
// How long an away window sleeps between looks at its events: the look costs nothing, and a
// quit or a return is seen within this. A page cannot sleep in its frame, so it has no wait.
constexpr int kAwayWaitMilliseconds = 250;
#endif
const Color kSplashColour = Color::FromRgb(0x1d2838);

RenderSystem& EnsureRenderSystem() {
  Engine& engine = Engine::Current();
  if (auto* existing = engine.GetSystem<RenderSystem>()) return *existing;
  return engine.AddSystem<RenderSystem>();
}

#ifdef __EMSCRIPTEN__
// A page's presence, followed as the browser reports it: SDL calls this from the page's own
// event handler, as each event is queued. A hidden tab gets no animation frames, so the loop
// would only read its "hidden" once the tab is shown again, together with its "shown", and the
// game would never be suspended: the first frame back would be a stall that costs the clock.
// The page has one thread, and its handlers run between frames, so the engine hears of the
// change on its own thread and at once (the sound is held while the tab is hidden). Elsewhere
// a watch may be called on another thread (a phone's app events), so only the page uses one.
int FollowPresence(void* presence, SDL_Event* e) {
  auto& followed = *static_cast<WindowPresence*>(presence);
  followed.Handle(*e);
  Engine::Current().SetApplicationPaused(followed.Away());
  return 0;
}
#endif

}  // namespace

// What a window's loop keeps from one pass to the next.
struct DesktopRunner::WindowedSession {
  WindowedSession(const DesktopOptions& options, RenderSystem& renderSystem)
      : window(options.title, options.width, options.height, options.fullScreen,
               options.sizeChosen ? std::nullopt : std::optional(SdlWindow::Fit{WindowPlacement::Remembered()})),
        renderer(renderSystem) {
    window.SetIcon(options.icon);
  }

  SdlWindow window;
  RenderSystem& renderer;
  SdlInputFeed input;
  WindowPresence presence;
  FramePacer pacer;
  long frame = 0;  // the game's frames, which start after the splash
  int result = 0;
};

DesktopRunner::DesktopRunner(const DesktopOptions& options, std::function<void()> onQuit, FrameStep runFrame)
    : options_(options), onQuit_(std::move(onQuit)), runFrame_(std::move(runFrame)) {}

DesktopRunner::~DesktopRunner() = default;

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

bool DesktopRunner::IsLastFrame(long framesRun) const { return options_.frames > 0 && framesRun + 1 >= options_.frames; }

bool DesktopRunner::RunScreenshotFrame(RenderSystem& renderer, float dt) {
  RenderDevice* previous = renderer.Device();
  OffscreenTarget target(Screen::Width(), Screen::Height());
  renderer.SetDevice(&target.Device());
  RunGameFrame(dt);
  const bool saved = target.SavePng(options_.screenshot);
  if (saved) Log::Info("Screenshot written to " + options_.screenshot);
  renderer.SetDevice(previous);
  return saved;
}

// The game's scene is neither run nor drawn until the splash is over; the splash fades to black.
void DesktopRunner::ShowSplash(SdlWindow& window, float seconds) {
  SplashScreen::Advance(seconds);
  const float k = SplashScreen::Opacity();
  window.Device().BeginFrame({kSplashColour.r * k, kSplashColour.g * k, kSplashColour.b * k, 1});
  window.Device().EndFrame();
  window.Present();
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
      ok = RunScreenshotFrame(renderer, dt);
    } else {
      RunGameFrame(dt);
    }
  }
  Finish();
  return ok ? 0 : 1;
}

int DesktopRunner::RunWindowed(RenderSystem& renderer) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("No display found: could not start the video system (") + SDL_GetError() +
               "). Use --headless to run without a window.");
    return 1;
  }
  if (const std::string missing = NoDisplay(SDL_GetCurrentVideoDriver()); !missing.empty()) {
    Log::Error(missing);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 1;
  }
  // Game pads are optional: without their subsystem the keyboard and pointer still play.
  const Uint32 subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS |
                            (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0 ? SDL_INIT_GAMECONTROLLER : 0);
  session_ = std::make_unique<WindowedSession>(options_, renderer);
  if (!session_->window.IsOpen()) {
    session_.reset();
    SDL_QuitSubSystem(subsystems);
    return 1;
  }
  renderer.SetDevice(&session_->window.Device());
  if (Engine::Current().ActiveSceneIndex() < 0) Engine::Current().LoadSceneNow(0);
  SplashScreen::RunLoadHooks();
  SplashScreen::Begin();
  // The first frame's time counts from here, not from before the scene's load.
  session_->pacer = FramePacer();
#ifdef __EMSCRIPTEN__
  SDL_AddEventWatch(FollowPresence, &session_->presence);
  // The browser paces the page: it calls back once per animation frame, and the call never
  // returns, since the page's session ends only when the page closes.
  emscripten_set_main_loop_arg([](void* runner) {
    auto* self = static_cast<DesktopRunner*>(runner);
    if (self->RunWindowedFrame(*self->session_)) return;
    emscripten_cancel_main_loop();
    SDL_DelEventWatch(FollowPresence, &self->session_->presence);
    self->Finish();
  }, this, 0, 1);
#endif
  while (RunWindowedFrame(*session_)) {
  }
  if (!options_.sizeChosen) WindowPlacement::Remember(session_->window.WindowedArea());
  const int result = session_->result;
  renderer.SetDevice(nullptr);
  session_.reset();
  Finish();
  SDL_QuitSubSystem(subsystems);
  return result;
}

bool DesktopRunner::RunWindowedFrame(WindowedSession& s) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) s.window.Relayout();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) s.window.Repaint();
    if (e.type == SDL_WINDOWEVENT) s.window.FitToFrame();
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) s.window.RenderTargetsLost();
#ifndef __EMSCRIPTEN__
    s.presence.Handle(e);  // a page's is followed as its events are queued (FollowPresence)
#endif
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) s.window.ToggleFullScreen();
    s.input.Handle(e, s.window);
  }
  if (!open) return false;
  Engine::Current().SetApplicationPaused(s.presence.Away());
  // Away, the game's loop stops as a phone's does: nothing runs or is drawn until the player is
  // back, and the engine makes the first frame back an ordinary one.
  if (s.presence.Away()) {
#ifndef __EMSCRIPTEN__
    SDL_WaitEventTimeout(nullptr, kAwayWaitMilliseconds);
#endif
    return true;
  }
#ifdef __EMSCRIPTEN__
  // The animation frame already keeps time; waiting here would only stall the page.
  const float measured = s.pacer.WaitForNextFrame(0);
#else
  const float measured = s.pacer.WaitForNextFrame(Time::TargetFrameRate());
#endif
  if (!SplashScreen::IsFinished()) {
    ShowSplash(s.window, measured);
    return true;
  }
  const float dt = options_.fixedDt > 0 ? options_.fixedDt : measured;
  const bool last = IsLastFrame(s.frame);
  if (last && !options_.screenshot.empty()) {
    if (!RunScreenshotFrame(s.renderer, dt)) s.result = 1;
  } else {
    RunGameFrame(dt);
  }
  s.window.Present();
#ifdef __EMSCRIPTEN__
  // The page measures how long it took to show the game.
  if (s.frame == 0) EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
#endif
  ++s.frame;
  return !last;
}

// With no display to open, the video system falls back to drivers that draw into memory; a
// window session on one of them would run for ever with nothing on the screen.
std::string DesktopRunner::NoDisplay(const char* videoDriver) {
  const std::string driver = videoDriver ? videoDriver : "";
  if (driver != "offscreen" && driver != "dummy") return "";
  return "No display found (the video system could only start its \"" + driver +
         "\" driver, which shows no window). Start the game from a desktop session, or use --headless "
         "to run it without a window.";
}

int RunDesktop(const DesktopOptions& options, std::function<void()> onQuit, DesktopRunner::FrameStep runFrame) {
#ifdef __EMSCRIPTEN__
  // A page's loop goes on after its caller's stack is gone (see Run), so its runner must not
  // live there.
  static std::unique_ptr<DesktopRunner> pageRunner;
  pageRunner = std::make_unique<DesktopRunner>(options, std::move(onQuit), std::move(runFrame));
  return pageRunner->Run();
#else
  return DesktopRunner(options, std::move(onQuit), std::move(runFrame)).Run();
#endif
}

}  // namespace engine
