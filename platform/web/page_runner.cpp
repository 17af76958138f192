#include "platform/web/page_runner.h"

#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/desktop_runner.h"
#include "engine/backend/sdl/font_library.h"
#include "engine/backend/sdl/window_loop.h"
#include "engine/backend/sdl/window_presence.h"
#include "engine/core/engine.h"
#include "engine/core/engine_state.h"
#include "engine/core/log.h"

namespace {

// What the page's loop keeps between its animation frames. It outlives the call that starts it
// (the browser unwinds that call's stack), so the engine holds it.
struct PageLoop {
  std::unique_ptr<engine::WindowLoop> loop;
  std::function<void()> onQuit;
};

PageLoop& Running() { return engine::EngineState::Current<PageLoop>(); }

// A page's presence, followed as the browser reports it: SDL calls this from the page's own
// event handler, as each event is queued. A hidden tab gets no animation frames, so the loop
// would only read its "hidden" once the tab is shown again, together with its "shown", and the
// game would never be suspended: the first frame back would be a stall that costs the clock.
// The page has one thread, and its handlers run between frames, so the engine hears of the
// change on its own thread and at once (the sound is held while the tab is hidden).
int FollowPresence(void* presence, SDL_Event* e) {
  auto& followed = *static_cast<engine::WindowPresence*>(presence);
  followed.Handle(*e);
  engine::Engine::Current().SetApplicationPaused(followed.Away());
  return 0;
}

void RunAnimationFrame() {
  PageLoop& page = Running();
  if (page.loop->Step()) return;
  emscripten_cancel_main_loop();
  SDL_DelEventWatch(FollowPresence, &page.loop->Presence());
  page.loop->Close();
  if (page.onQuit) page.onQuit();
}

}  // namespace

int PageRunner::Run(const engine::DesktopOptions& options, std::function<void()> onQuit, FrameStep runFrame) {
  // Every screen has text: better a clear refusal now than a game without letters.
  if (const std::string missing = engine::FontLibrary::MissingFaces(); !missing.empty()) {
    engine::Log::Error(missing);
    return 1;
  }
  PageLoop& page = Running();
  page.onQuit = std::move(onQuit);
  // The page sizes its canvas itself: there is no desktop to fit the window to, nor a place to
  // remember.
  engine::DesktopOptions sized = options;
  sized.sizeChosen = true;
  page.loop = std::make_unique<engine::WindowLoop>(sized, engine::EnsureRenderSystem(), std::move(runFrame),
                                                   engine::WindowLoop::Host::PacesTheLoop);
  if (!page.loop->Open()) return 1;
  SDL_AddEventWatch(FollowPresence, &page.loop->Presence());
  // The browser paces the page: it calls back once per animation frame, and the call never
  // returns, since the page's session ends only when the page closes.
  emscripten_set_main_loop(RunAnimationFrame, 0, 1);
  return 0;
}
