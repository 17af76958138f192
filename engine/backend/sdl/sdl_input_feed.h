#pragma once
#include <cstdint>
#include <map>

union SDL_Event;

namespace engine {

class SdlWindow;

// Hands SDL's mouse, touch, text and key events to the engine's input layer, in screen pixels
// of the game area. Mouse events that SDL makes up from touches are dropped, so a finger is
// not counted twice. F11 is fed too, though the window itself switches full screen on it. Game
// pads (SDL's game controller mapping, so any pad's buttons mean the same) are opened as they are
// plugged in and send the keys: cross and left stick the arrows, A Enter, B and Back Escape.
class SdlInputFeed {
 public:
  SdlInputFeed() = default;
  ~SdlInputFeed();
  SdlInputFeed(const SdlInputFeed&) = delete;
  SdlInputFeed& operator=(const SdlInputFeed&) = delete;

  // False for events that are not input.
  bool Handle(const SDL_Event& event, const SdlWindow& window);

 private:
  void HandlePad(const SDL_Event& event);
  // SDL's finger ids are large numbers; the game sees small ones, reused once lifted.
  int FingerId(int64_t sdlFinger, bool lifting);

  std::map<int64_t, int> fingers_;
  // Open pads by SDL's instance id.
  std::map<int32_t, void*> pads_;
  // Per pad, the stick's direction last sent (0 when centred): a held stick sends one arrow.
  std::map<int32_t, int> stickX_, stickY_;
};

}  // namespace engine
