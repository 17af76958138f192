#pragma once

namespace engine {

// The keys the game reacts to. Escape is also what a phone's back button sends.
enum class Key { Backspace, Enter, Escape };

}  // namespace engine
