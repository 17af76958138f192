#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/object.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class Node;

// Places a UI node inside its parent's rectangle. Anchors are fractions of the parent rect
// (equal anchors pin a point, different ones stretch), the pivot is the fraction of this rect
// that the node's position marks, sizeDelta is the size beyond what the anchors span, and the
// anchored position is the pivot's offset from the anchor point.
//
// The node's local position stays the one truth about where it is: the anchored position is read
// from it and writing the anchored position moves the node. So code that moves a UI node directly
// (a fly-in to a world point, a toast placed at a local point) and code that works in anchored
// positions agree. When the parent rect changes size, children keep their anchored positions.
//
// Units: a rect and local positions are in the parent's units, which under a Canvas are canvas
// units (reference pixels); world positions of UI nodes are screen pixels.
class RectTransform : public CloneableComponent<RectTransform> {
 public:
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  Vec2 AnchoredPosition() const;

  void SetAnchorMin(Vec2 anchor);
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);
  void SetSizeDelta(Vec2 size);
  void SetAnchoredPosition(Vec2 position);
  // Sets the size along the axes directly, whatever the anchors span.
  void SetSize(Vec2 size);

  // This rect in its own units, relative to its pivot.
  Rect LocalRect() const;
  Vec2 Size() const { return LocalRect().Size(); }
  // Corners in world units (screen pixels under a canvas): bottom-left, top-left, top-right,
  // bottom-right; rotation and scale of the node and its parents included.
  std::array<Vec2, 4> WorldCorners() const;
  // The axis-aligned bounds of the world corners.
  Rect WorldRect() const;
  // The world rect in canvas units measured from the canvas's bottom-left corner, or the world
  // rect when the node is under no canvas.
  Rect CanvasRect() const;
  // Whether a world point (a screen point under a canvas) falls inside the rect; a node scaled
  // to zero contains nothing.
  bool ContainsWorldPoint(Vec2 world) const;

 private:
  friend class Canvas;  // primes the children of a canvas node before giving it a rect

  // Anchor point of this node in the parent's local space, from which the anchored position is
  // measured.
  Vec2 ComputeAnchorOffset() const;
  Vec2 CurrentAnchorOffset() const;
  // Children and this node remember their anchor offsets before the layout changes, then are
  // moved to keep their anchored positions under the new layout.
  void BeginLayoutChange();
  void EndLayoutChange();
  void Relayout();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  // The anchor offset the node's local position was last laid out with, and for which parent.
  mutable Vec2 anchorOffset_;
  mutable Ref<Node> offsetParent_;
  mutable bool offsetKnown_ = false;
};

}  // namespace engine
