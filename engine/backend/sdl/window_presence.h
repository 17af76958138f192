#pragma once

union SDL_Event;

namespace engine {

// Whether the player has the game in front of them. A phone says so outright; a desktop window is
// away while it is minimised, hidden (a page's tab too) or left for another window. A window
// counts as in front until told otherwise, since a desktop without a window manager never says.
class WindowPresence {
 public:
  void Handle(const SDL_Event& e);
  bool Away() const { return background_ || minimised_ || hidden_ || unfocused_; }

 private:
  bool background_ = false, minimised_ = false, hidden_ = false, unfocused_ = false;
};

}  // namespace engine
