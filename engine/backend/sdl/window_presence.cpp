#include "engine/backend/sdl/window_presence.h"

#include <SDL.h>

namespace engine {

void WindowPresence::Handle(const SDL_Event& e) {
  if (e.type == SDL_APP_WILLENTERBACKGROUND) background_ = true;
  if (e.type == SDL_APP_DIDENTERFOREGROUND) background_ = false;
  if (e.type != SDL_WINDOWEVENT) return;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
    case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
    case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
    default: break;
  }
}

}  // namespace engine
