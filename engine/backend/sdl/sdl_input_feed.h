#pragma once
#include <cstdint>
#include <map>

union SDL_Event;

namespace engine {

class SdlWindow;

// Hands SDL's mouse, touch, text and key events to the engine's input layer, in screen pixels
// of the game area. Mouse events that SDL makes up from touches are dropped, so a finger is
// not counted twice. F11 is fed too, though the window itself switches full screen on it.
class SdlInputFeed {
 public:
  // False for events that are not input.
  bool Handle(const SDL_Event& event, const SdlWindow& window);

 private:
  // SDL's finger ids are large numbers; the game sees small ones, reused once lifted.
  int FingerId(int64_t sdlFinger, bool lifting);

  std::map<int64_t, int> fingers_;
};

}  // namespace engine
