#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/object.h"

namespace engine {
class Node;
}

// The whole game without a pointer: the arrow keys (or a pad's stick and cross) move a focus
// ring over what can be tapped — the open screen's buttons, or, with no screen open, the bolts,
// the board's holes and the buttons around the board — and Enter (a pad's A) taps what it rings,
// through the same tap the pointer makes, so every rule of a tap holds. Escape (a pad's B, a
// phone's back button) closes the open screen, or opens the settings when none is. The ring
// shows only once a key is used, so a player with a pointer never sees it.
class KeyboardFocus : public engine::Component {
 public:
  // Something the ring can settle on, in screen pixels.
  struct Target {
    engine::Node* node = nullptr;
    engine::Vec2 centre;
    engine::Vec2 size;
  };

  // The ring: a picture on a canvas above the screens, hidden until a key is used.
  engine::Ref<engine::Node> ring;

  void Update() override;
  void LateUpdate() override;

  // What can be focused now, in the order the first key press tries them.
  static std::vector<Target> Targets();
  // The open screen the keys act in, or none while the board is played.
  static engine::Node* OpenScreen();
  engine::Node* Focused() const { return focused_.Get(); }

 private:
  // The target nearest `from` in `direction`, favouring ones straight ahead; none when nothing
  // lies that way.
  static const Target* Nearest(const std::vector<Target>& targets, engine::Vec2 from, engine::Vec2 direction);
  void Move(engine::Vec2 direction, const std::vector<Target>& targets);
  void Tap(engine::Vec2 centre);

  engine::Ref<engine::Node> focused_;
  engine::Ref<engine::Node> scope_;  // the screen the focus was in
  engine::Vec2 lastCentre_;
  bool shown_ = false;
  static bool AnyFocusKeyDown();
};
