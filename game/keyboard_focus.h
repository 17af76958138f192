#pragma once
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/object.h"

namespace engine {
class Node;
}

class Bolt;

// The whole game without a pointer: the arrow keys (or a pad's stick and cross) move a focus
// ring over what can be tapped — the open screen's buttons, or, with no screen open, the bolts,
// the board's holes and the buttons around the board — and Enter (a pad's A) taps what it rings,
// through the same tap the pointer makes, so every rule of a tap holds. Escape (a pad's B, a
// phone's back button) closes the open screen, or opens the settings when none is. The ring
// shows only once a key is used, so a player with a pointer never sees it. Gathering everything
// that can be focused walks the scene, so it is done only when a key is pressed or the ring has
// lost what it was on; frame by frame only the ringed piece is looked at.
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
  // The target `node` is now (as Targets() would list it), or none when it is not one.
  std::optional<Target> TargetOf(engine::Node* node) const;
  // The open screen the keys act in, or none while the board is played.
  static engine::Node* OpenScreen();
  engine::Node* Focused() const { return focused_.Get(); }

 private:
  // The target nearest `from` in `direction`, favouring ones straight ahead; none when nothing
  // lies that way.
  static const Target* Nearest(const std::vector<Target>& targets, engine::Vec2 from, engine::Vec2 direction);
  void Move(engine::Vec2 direction, const std::vector<Target>& targets);
  void Tap(engine::Vec2 centre);
  // Targets(), noting the bolts it found: a hole under one of them is reached through the bolt.
  std::vector<Target> Gather();

  engine::Ref<engine::Node> focused_;
  engine::Ref<engine::Node> scope_;  // the screen the focus was in
  engine::Vec2 lastCentre_;
  bool shown_ = false;
  // The bolts of the last gathering: a level makes none after it starts.
  std::vector<engine::Ref<Bolt>> bolts_;
  static bool AnyFocusKeyDown();
};
