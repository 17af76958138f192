#pragma once
#include "engine/core/math_types.h"

class Bar;

// A plank left on a single bolt with its centre straight over it stands in a balance no real
// plank keeps: the simulation is symmetric to the last bit, so it would stand for seconds before
// rounding noise tipped it. A small turn tips it at once. The turn is drawn from the level's
// number and the plank's place in it, never from the clock or a shared generator, so a replay of
// the same taps tips the same plank the same way.
class PlankTip {
 public:
  // Whether the plank's centre lies over `bolt`, within kUprightDegrees of straight up.
  static bool StandsOn(const Bar& bar, engine::Vec2 bolt);
  // Gives the plank its turn if it stands on `bolt`, the only bolt left in it.
  static void TipIfStanding(Bar& bar, engine::Vec2 bolt);
  // The turn of plank `plank` of level `level`, in degrees per second (positive: anticlockwise).
  static float TurnOf(int level, int plank);

  static constexpr float kUprightDegrees = 10.0f;
  // The plank's angular damping eats most of a turn within half a second; this much leaves it
  // leaning a few degrees by then and still turning faster than a plank at rest, so it never
  // looks settled on its way down.
  static constexpr float kLeastTurn = 30.0f;
  static constexpr float kMostTurn = 40.0f;
};
