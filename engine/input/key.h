#pragma once

namespace engine {

// The keys the game reacts to. Escape is also what a phone's back button sends; F11 switches the
// desktop window between full screen and windowed.
enum class Key { Backspace, Enter, Escape, F11 };

}  // namespace engine
