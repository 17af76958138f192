#pragma once

namespace engine {

// At what share of its laid-out size a widget's picture is painted while it is drawn at another
// size (a dialog popping in, a button pulsing): one picture at the layout's size serves every
// scale from half of it to a little over it, and halves of it serve the smaller scales, so a
// growing or shrinking widget paints a few pictures rather than one for every frame. Bilinear
// filtering shrinks a picture by up to two without losing its lines and enlarges it a little
// without visible blur.
class PaintScale {
 public:
  // The largest share drawn from the layout's own picture; more is painted at the drawn size.
  static constexpr float kMostEnlarged = 1.25f;
  // The smallest picture painted, as a share of the layout's.
  static constexpr float kSmallestShare = 1.0f / 16.0f;

  // The share of the layout's size to paint at, for a draw at `drawnShare` of it; 0 when the
  // draw is larger than any picture that stands in for the layout's (paint at the drawn size).
  static float For(float drawnShare);
};

}  // namespace engine
