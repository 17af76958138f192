#pragma once
#include "engine/core/math_types.h"

namespace engine {
class Node;
}

// The bolt's moves as the player sees them, played on its head picture only: the bolt's node and
// collider are already where the rules put them, so physics, the cover test and the next tap
// never wait for a motion. Each lasts at most kLongest seconds on the unscaled clock (a tool
// stops the game's time while it is armed), and Finish ends one at once.
class BoltMotion {
 public:
  // Picked up: the head rises out of the board, from flat to the bolt's tilt of `tiltDegrees`,
  // its shank sliding out. No turn: the shank is drawn along the head's turn, and a turning
  // tilted head would swing it round.
  static void Lift(engine::Node* head, float tiltDegrees);
  // Put into a new hole: the head flies from `fromWorld` to the bolt's place along a low arc,
  // turning home, and a puff of dust rises where it lands.
  static void Place(engine::Node* head, engine::Vec3 fromWorld);
  // Removed by the screw tool: a copy of the head (the bolt itself is gone already) spins out and
  // flies off the board.
  static void FlyOff(const engine::Node& head);
  // Ends the head's motion where it would end.
  static void Finish(engine::Node* head);

  static constexpr float kLiftSeconds = 0.18f;
  static constexpr float kPlaceSeconds = 0.26f;
  static constexpr float kFlyOffSeconds = 0.3f;
  static constexpr float kPuffSeconds = 0.3f;
  static constexpr float kLongest = 0.3f;

 private:
  static void Puff(engine::Vec3 at);
};
