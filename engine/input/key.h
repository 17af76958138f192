#pragma once

namespace engine {

// The keys the game reacts to. Escape is also what a phone's back button sends; F11 switches the
// desktop window between full screen and windowed. A game pad's cross and stick send the arrows,
// its A button Enter and its B button Escape.
enum class Key { Backspace, Enter, Escape, F11, Up, Down, Left, Right };

}  // namespace engine
