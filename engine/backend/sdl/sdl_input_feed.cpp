#include "engine/backend/sdl/sdl_input_feed.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/backend/sdl/sdl_window.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// Past about half its travel a stick counts as pushed; it must come back under a third to be
// pushed again, so a stick resting near the line does not chatter.
constexpr int kStickPushed = 16000;
constexpr int kStickReleased = 11000;

}  // namespace

SdlInputFeed::~SdlInputFeed() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
}

void SdlInputFeed::HandlePad(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        pads_.erase(it);
      }
      return;
    case SDL_CONTROLLERBUTTONDOWN:
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: Input::FeedKey(Key::Up); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Input::FeedKey(Key::Down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Input::FeedKey(Key::Left); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Input::FeedKey(Key::Right); break;
        case SDL_CONTROLLER_BUTTON_A: Input::FeedKey(Key::Enter); break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: Input::FeedKey(Key::Escape); break;
        default: break;
      }
      return;
    case SDL_CONTROLLERAXISMOTION: {
      const bool horizontal = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
      if (!horizontal && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
      int& last = (horizontal ? stickX_ : stickY_)[e.caxis.which];
      const int value = e.caxis.value;
      if (std::abs(value) < kStickReleased) last = 0;
      if (std::abs(value) < kStickPushed) return;
      const int direction = value > 0 ? 1 : -1;
      if (direction == last) return;
      last = direction;
      // SDL's stick y grows downwards.
      if (horizontal)
        Input::FeedKey(direction > 0 ? Key::Right : Key::Left);
      else
        Input::FeedKey(direction > 0 ? Key::Down : Key::Up);
      return;
    }
    default: return;
  }
}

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
      const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
      const int id = FingerId(e.tfinger.fingerId, phase == TouchPhase::Ended);
      Input::FeedTouch(id, phase, window.NormalizedToScreen(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_TEXTINPUT: Input::FeedText(e.text.text); return true;
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE: Input::FeedKey(Key::Backspace); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: Input::FeedKey(Key::Enter); break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: Input::FeedKey(Key::Escape); break;
        case SDLK_F11: Input::FeedKey(Key::F11); break;
        case SDLK_UP: Input::FeedKey(Key::Up); break;
        case SDLK_DOWN: Input::FeedKey(Key::Down); break;
        case SDLK_LEFT: Input::FeedKey(Key::Left); break;
        case SDLK_RIGHT: Input::FeedKey(Key::Right); break;
        default: break;
      }
      return true;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION: HandlePad(e); return true;
    default: return false;
  }
}

}  // namespace engine
