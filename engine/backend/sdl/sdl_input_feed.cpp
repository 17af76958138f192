/*
 * Translates SDL events into calls on the engine's Input, converting positions through the window
 * first. The result tells whether the event's type is a kind of input, not whether anything was
 * fed: a right click or an unmapped key still gives true. Touches go through a table of the
 * fingers now down, which a lift clears entry by entry.
 */
#include "engine/backend/sdl/sdl_input_feed.h"

#include <SDL.h>

#include "engine/backend/sdl/sdl_window.h"
#include "engine/input/input.h"

namespace engine {

int SdlInputFeed::FingerId(int64_t sdlFinger, bool lifting) {
  auto it = fingers_.find(sdlFinger);
  if (it == fingers_.end()) {
    auto taken = [this](int candidate) {
      for (const auto& [finger, used] : fingers_)
        if (used == candidate) return true;
      return false;
    };
    // Takes the lowest number not in use. With fingers 0 and 1 down, lifting 0 frees it: the next
    // finger becomes 0 while the other stays 1.
    int id = 0;
    while (taken(id)) ++id;
    it = fingers_.emplace(sdlFinger, id).first;
  }
  // Copied before the erase invalidates the iterator, so the lift is still reported under the
  // finger's own number.
  const int id = it->second;
  if (lifting) fingers_.erase(it);
  return id;
}

bool SdlInputFeed::Handle(const SDL_Event& e, const SdlWindow& window) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      Input::FeedMouseButton(e.type == SDL_MOUSEBUTTONDOWN, window.WindowToScreen(e.button.x, e.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) Input::FeedMouseMove(window.WindowToScreen(e.motion.x, e.motion.y));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                               : e.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
      const int id = FingerId(e.tfinger.fingerId, phase == TouchPhase::Ended);
      Input::FeedTouch(id, phase, window.NormalizedToScreen(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_TEXTINPUT:
      Input::FeedText(e.text.text);
      return true;
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE: Input::FeedKey(Key::Backspace); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: Input::FeedKey(Key::Enter); break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: Input::FeedKey(Key::Escape); break;
        case SDLK_F11: Input::FeedKey(Key::F11); break;
        default: break;
      }
      return true;
    default:
      return false;
  }
}

}  // namespace engine
