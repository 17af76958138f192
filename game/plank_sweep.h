#pragma once
#include "engine/core/math_types.h"

// Where a plank's wood is: a segment between its two end-circle centres, fattened by half the
// plank's width, and what it sweeps as it swings and falls. The editor's winnability check
// reasons with it about cover and keys (the level analyser has a copy of its own).
class PlankSweep {
 public:
  PlankSweep() = default;
  PlankSweep(engine::Vec2 centre, engine::Vec2 dir, float halfLength)
      : centre_(centre), dir_(dir), halfLength_(halfLength) {}

  engine::Vec2 Centre() const { return centre_; }
  engine::Vec2 Dir() const { return dir_; }
  float HalfLength() const { return halfLength_; }
  // A point of the plank's centre line, `along` from its centre.
  engine::Vec2 At(float along) const { return centre_ + dir_ * along; }
  float Distance(engine::Vec2 p) const;

  // The plank left on a single bolt at `pivot` (a point of the plank): it swings until its centre
  // hangs straight below. A plank held at its centre stays as it is.
  PlankSweep HangingFrom(engine::Vec2 pivot) const;
  // The plank turned by `radians` about `pivot`.
  PlankSweep TurnedAbout(engine::Vec2 pivot, float radians) const;

  // Whether a circle of `radius` at `point` is touched on the way from this pose to hanging from
  // `pivot` (the swing), or by the plank dropping straight down from where it hangs.
  bool SwingTouches(engine::Vec2 pivot, engine::Vec2 point, float radius) const;
  bool DropTouches(engine::Vec2 point, float radius) const;
  // The plank loses every bolt but the one at `pivot`, then that one too.
  bool FallFromTouches(engine::Vec2 pivot, engine::Vec2 point, float radius) const {
    return SwingTouches(pivot, point, radius) || HangingFrom(pivot).DropTouches(point, radius);
  }

  static constexpr float kHalfWidth = 0.5f;
  // Closer than this to the centre, a pivot leaves the plank balanced.
  static constexpr float kBalanced = 0.05f;

 private:
  engine::Vec2 centre_;
  engine::Vec2 dir_{1, 0};
  float halfLength_ = 0;
};
