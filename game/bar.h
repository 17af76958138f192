#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/physics/trigger_listener.h"
#include "game/layers.h"

namespace engine {
class Node;
}

class Bolt;

// A plank held on the board by the bolts in its holes. It counts as off once it touches a "Wall"
// trigger; touching a "Key" opens every lock of the level. Its children on layer 7 or above are
// its fastening points.
class Bar : public engine::Component, public engine::TriggerListener {
 public:
  bool screwed = true;
  bool IsEnable = true;
  // Its place in the level's list of planks; with the level's number it seeds the plank's tip.
  int index = 0;
  // Half the distance between its end circles: with where the plank is and how it is turned,
  // where its wood reaches, which is what a fall sweeps.
  float halfLength = 0;

  void Awake() override { DisableCollisionWithOtherBars(); }
  void DisableCollisionWithOtherBars();
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // A tap on the plank: with the bomb armed, blasts its unlocked bolts out.
  void OnClick();
  // Where the plank's fastening points are now, in the board's plane.
  std::vector<engine::Vec2> FasteningPoints() const;
  // Whether one of the plank's fastening points is at `at`: a bolt there passes through it.
  bool HasFasteningPointAt(engine::Vec2 at) const { return AnyPointAt(FasteningPoints(), at); }
  // The same test on fastening points worked out before, for many bolts against one plank.
  static bool AnyPointAt(const std::vector<engine::Vec2>& points, engine::Vec2 at);
  // The bolts sitting in its fastening points now, but for `gone` (removed in this frame: they
  // stay in the scene until its end).
  std::vector<const Bolt*> BoltsThrough(const std::vector<const Bolt*>& gone = {}) const;
  // The small shake of a plank that has just lost its last bolt; its picture only.
  void Wobble();
  // Answers bolts that have left the places `from`: a plank they passed through that no bolt
  // holds any more shakes, and one left standing on a single bolt is tipped over it.
  static void AfterBoltsLeft(const std::vector<engine::Vec2>& from, const std::vector<const Bolt*>& gone);

  static constexpr int kFirstBarLayer = Layers::kFirstPlank;
  static constexpr int kLastBarLayer = Layers::kLastPlank;
  static constexpr int kFasteningLayer = Layers::kFastening;

 private:
  void OnKeyTouched(engine::Node* key);
  void ShowBombPartile(engine::Node* bolt);
  void ChargeBomb(bool lockedFound);
};
