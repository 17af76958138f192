#pragma once
#include <string>

#include "engine/core/math_types.h"
#include "engine/core/state_field.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace engine {

// Pointer, touch and keyboard state of the current frame, read by game code, plus the feeding
// calls through which a backend (or a test script) hands in raw events. Everything goes through
// the InputSystem of the current engine; without one, nothing is pressed and fed events are
// dropped. Main thread only.
//
// The primary pointer is the left mouse button or the first finger down. Fed events wait in a
// queue until the next frame begins; a frame takes at most one press or release of the primary
// pointer (and of each finger), so a press and release that arrive together still show the press
// for one whole frame and the release in the next.
struct InputSwitches {
  bool multiTouchEnabled = true;
};

class Input {
 public:
  // Off: only the first finger is tracked; a finger that lands while it is down is ignored for
  // its whole life. One switch for the whole engine, like the device setting it mirrors.
  static inline StateField<InputSwitches, bool, &InputSwitches::multiTouchEnabled> multiTouchEnabled;

  // Only button 0, the primary pointer, exists.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 MousePosition();  // screen pixels, origin bottom-left; follows the primary finger

  static int TouchCount();
  static Touch GetTouch(int index);  // index in [0, TouchCount())
  // The tracked touch with this finger id, if it is on the screen this frame.
  static bool FindTouch(int fingerId, Touch& out);

  // Text typed this frame in order, with backspace as '\b' and enter as '\n' where they came.
  static const std::string& InputString();
  static bool GetKeyDown(Key key);

  // Feeding, for backends and scripts: applied at the start of the next frame.
  static void FeedMouseButton(bool down, Vec2 position);
  static void FeedMouseMove(Vec2 position);
  static void FeedTouch(int fingerId, TouchPhase phase, Vec2 position);
  static void FeedText(const std::string& utf8);
  static void FeedKey(Key key);
  // A tap at a screen point: pressed in the next frame, released in the one after.
  static void ScriptTap(Vec2 screenPosition);
};

}  // namespace engine
