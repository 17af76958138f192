#pragma once
#include <string>

#include "engine/core/math_types.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace engine {

// One raw event as a backend or script feeds it, waiting for the next frame.
struct InputEvent {
  enum class Kind { MouseButton, MouseMove, Touch, Text, Key };
  Kind kind = Kind::MouseMove;
  Vec2 position;
  bool down = false;  // MouseButton
  int fingerId = 0;   // Touch
  TouchPhase phase = TouchPhase::Began;
  std::string text;  // Text, UTF-8
  Key key = Key::Enter;
};

}  // namespace engine
