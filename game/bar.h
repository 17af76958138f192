#pragma once
#include "engine/core/component.h"
#include "engine/physics/trigger_listener.h"

namespace engine {
class Node;
}

// A plank held on the board by the bolts in its holes. It counts as off once it touches a "Wall"
// trigger; touching a "Key" opens every lock of the level. Its children on layer 7 or above are
// its fastening points.
class Bar : public engine::Component, public engine::TriggerListener {
 public:
  bool screwed = true;
  bool IsEnable = true;

  void Awake() override { DisableCollisionWithOtherBars(); }
  void DisableCollisionWithOtherBars();
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // A tap on the plank: with the bomb armed, blasts its unlocked bolts out.
  void OnClick();

  static constexpr int kFirstBarLayer = 9;
  static constexpr int kLastBarLayer = 15;
  static constexpr int kFasteningLayer = 7;

 private:
  void OnKeyTouched(engine::Node* key);
  void ShowBombPartile(engine::Node* bolt);
  void ChargeBomb(bool lockedFound);
};
