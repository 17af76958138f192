#include "engine/backend/sdl/window_loop.h"

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/backend/sdl/frame_pacer.h"
#include "engine/backend/sdl/offscreen_target.h"
#include "engine/backend/sdl/sdl_input_feed.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/backend/sdl/window_placement.h"
#include "engine/backend/sdl/window_presence.h"
#include "engine/core/engine.h"
#include "engine/core/host_hooks.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/device/splash_screen.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

const Color kSplashColour = Color::FromRgb(0x1d2838);

}  // namespace

// What the loop keeps from one pass to the next.
struct WindowLoop::Session {
  explicit Session(const DesktopOptions& options)
      : window(options.title, options.width, options.height, options.fullScreen,
               options.sizeChosen ? std::nullopt : std::optional(SdlWindow::Fit{WindowPlacement::Remembered()})) {
    window.SetIcon(options.icon);
  }

  SdlWindow window;
  SdlInputFeed input;
  WindowPresence presence;
  FramePacer pacer;
  long frame = 0;  // the game's frames, which start after the splash
  int result = 0;
};

WindowLoop::WindowLoop(const DesktopOptions& options, RenderSystem& renderer, FrameStep runFrame, Host host)
    : options_(options), renderer_(renderer), runFrame_(std::move(runFrame)), host_(host) {}

WindowLoop::~WindowLoop() { Close(); }

bool WindowLoop::Open() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("No display found: could not start the video system (") + SDL_GetError() +
               "). Use --headless to run without a window.");
    return false;
  }
  if (const std::string missing = NoDisplay(SDL_GetCurrentVideoDriver()); !missing.empty()) {
    Log::Error(missing);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  // Game pads are optional: without their subsystem the keyboard and pointer still play.
  subsystems_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS |
                (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0 ? SDL_INIT_GAMECONTROLLER : 0);
  session_ = std::make_unique<Session>(options_);
  if (!session_->window.IsOpen()) {
    session_.reset();
    SDL_QuitSubSystem(subsystems_);
    subsystems_ = 0;
    return false;
  }
  renderer_.SetDevice(&session_->window.Device());
  if (Engine::Current().ActiveSceneIndex() < 0) Engine::Current().LoadSceneNow(0);
  SplashScreen::RunLoadHooks();
  SplashScreen::Begin();
  // The first frame's time counts from here, not from before the scene's load.
  session_->pacer = FramePacer();
  return true;
}

void WindowLoop::Close() {
  if (!session_) return;
  if (!options_.sizeChosen) WindowPlacement::Remember(session_->window.WindowedArea());
  renderer_.SetDevice(nullptr);
  session_.reset();
  SDL_QuitSubSystem(subsystems_);
  subsystems_ = 0;
}

WindowPresence& WindowLoop::Presence() { return session_->presence; }
bool WindowLoop::Away() const { return session_ && session_->presence.Away(); }
int WindowLoop::Result() const { return session_ ? session_->result : 0; }

void WindowLoop::RunGameFrame(float dt) {
  if (runFrame_) {
    runFrame_(dt);
  } else {
    Engine::Current().RunFrame(dt);
  }
}

bool WindowLoop::IsLastFrame(long framesRun) const { return options_.frames > 0 && framesRun + 1 >= options_.frames; }

// The game's scene is neither run nor drawn until the splash is over; the splash fades to black.
void WindowLoop::ShowSplash(float seconds) {
  SdlWindow& window = session_->window;
  SplashScreen::Advance(seconds);
  const float k = SplashScreen::Opacity();
  window.Device().BeginFrame({kSplashColour.r * k, kSplashColour.g * k, kSplashColour.b * k, 1});
  window.Device().EndFrame();
  window.Present();
}

void WindowLoop::TakeEvents(bool& open) {
  Session& s = *session_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) s.window.Relayout();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) s.window.Repaint();
    if (e.type == SDL_WINDOWEVENT) s.window.FitToFrame();
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) s.window.RenderTargetsLost();
    if (host_ == Host::PacesItself) s.presence.Handle(e);
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) s.window.ToggleFullScreen();
    s.input.Handle(e, s.window);
  }
}

bool WindowLoop::Step() {
  Session& s = *session_;
  bool open = true;
  TakeEvents(open);
  if (!open) return false;
  Engine::Current().SetApplicationPaused(s.presence.Away());
  // Away, the game's loop stops as a phone's does: nothing runs or is drawn until the player is
  // back, and the engine makes the first frame back an ordinary one.
  if (s.presence.Away()) return true;
  // A host that calls once per display refresh already keeps time; waiting would only stall it.
  const float measured = s.pacer.WaitForNextFrame(host_ == Host::PacesItself ? Time::TargetFrameRate() : 0);
  if (!SplashScreen::IsFinished()) {
    ShowSplash(measured);
    return true;
  }
  const float dt = options_.fixedDt > 0 ? options_.fixedDt : measured;
  const bool last = IsLastFrame(s.frame);
  if (last && !options_.screenshot.empty()) {
    if (!RunScreenshotFrame(
            renderer_, [&] { RunGameFrame(dt); }, options_.screenshot))
      s.result = 1;
  } else {
    RunGameFrame(dt);
  }
  s.window.Present();
  if (s.frame == 0) HostHooks::FirstFrame();
  ++s.frame;
  return !last;
}

// With no display to open, the video system falls back to drivers that draw into memory; a
// window session on one of them would run for ever with nothing on the screen.
std::string WindowLoop::NoDisplay(const char* videoDriver) {
  const std::string driver = videoDriver ? videoDriver : "";
  if (driver != "offscreen" && driver != "dummy") return "";
  return "No display found (the video system could only start its \"" + driver +
         "\" driver, which shows no window). Start the game from a desktop session, or use --headless "
         "to run it without a window.";
}

bool RunScreenshotFrame(RenderSystem& renderer, const std::function<void()>& frame, const std::string& path) {
  RenderDevice* previous = renderer.Device();
  OffscreenTarget target(Screen::Width(), Screen::Height());
  renderer.SetDevice(&target.Device());
  frame();
  const bool saved = target.SavePng(path);
  if (saved) Log::Info("Screenshot written to " + path);
  renderer.SetDevice(previous);
  return saved;
}

}  // namespace engine
