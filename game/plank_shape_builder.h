#pragma once
#include <vector>

#include "engine/physics/plank_shape.h"

// Builds the collider pieces of the game's plank: a bar of width 1 with round ends and regular octagonal
// holes (flat sides along and across the plank). The hole is a near-exact fit for a bolt of radius
// 0.43, which is what lets bolts hold a plank by collision alone.
//
// Each hole is ringed by six convex pieces of at most five points: a strip above and below it and
// one piece on each diagonal face. A hole at an end of the plank is centred on the end circle; its
// outer pieces follow the round end and one more piece closes the tip. Wood between holes is a box;
// an end without a hole is a solid half-disc. No piece has collinear, near-duplicate or more than
// eight points, which the physics library would refuse.
class PlankShapeBuilder {
 public:
  static constexpr float kWidth = 1.0f;
  static constexpr float kHoleRadius = 0.435f;  // inscribed radius of the octagon
  static constexpr float kMinHoleSpacing = 1.0f;

  // `length` is the distance between the centres of the two end circles (0 for a round one-hole
  // piece); `holeXs` are hole centres on the plank's axis, measured from its middle. A hole is
  // either at an end or at least half the width inside it. Input that breaks these rules gives an
  // empty shape and a log line.
  static engine::PlankShape Build(float length, std::vector<float> holeXs);

  // The octagon of a hole centred at `centre`, counter-clockwise.
  static std::vector<engine::Vec2> HoleOctagon(engine::Vec2 centre);
};
