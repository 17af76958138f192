/*
 * Converts between anchored positions and the node's local position, and keeps anchored positions
 * steady when a layout changes. The two are linked by the anchor offset: local position = offset +
 * anchored position. The offset is cached because the old one is still needed after a change to
 * tell what the anchored position was. Setters of anchors, pivot and size therefore work between
 * BeginLayoutChange, which fills the caches of the subtree, and EndLayoutChange, which moves this
 * node and then the rects below it.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

const RectTransform* ParentRect(const Node* node) {
  const Node* parent = node ? node->Parent() : nullptr;
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

Vec2 RectTransform::AnchoredPosition() const {
  const Node* node = GetNode();
  return node ? node->LocalPosition().xy() - CurrentAnchorOffset() : Vec2{};
}

void RectTransform::SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, anchorMax_); }

void RectTransform::SetAnchorMax(Vec2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  BeginLayoutChange();
  anchorMin_ = min;
  anchorMax_ = max;
  EndLayoutChange();
}

void RectTransform::SetPivot(Vec2 pivot) {
  BeginLayoutChange();
  pivot_ = pivot;
  EndLayoutChange();
}

void RectTransform::SetSizeDelta(Vec2 size) {
  BeginLayoutChange();
  sizeDelta_ = size;
  EndLayoutChange();
}

void RectTransform::SetSize(Vec2 size) {
  const RectTransform* parent = ParentRect(GetNode());
  const Vec2 spanned = parent ? Mul(parent->Size(), anchorMax_ - anchorMin_) : Vec2{};
  // In a parent 1000 wide with anchors 0 and 1, a size of 900 is stored as a sizeDelta of -100.
  SetSizeDelta(size - spanned);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  Node* node = GetNode();
  if (!node) return;
  const Vec2 local = CurrentAnchorOffset() + position;
  node->SetLocalPosition({local.x, local.y, node->LocalPosition().z});
}

Rect RectTransform::LocalRect() const {
  const RectTransform* parent = ParentRect(GetNode());
  const Vec2 spanned = parent ? Mul(parent->Size(), anchorMax_ - anchorMin_) : Vec2{};
  const Vec2 size = spanned + sizeDelta_;
  // The pivot is the origin: a 200 x 100 rect with pivot (0.5, 0) runs from -100 to 100 in x and
  // from 0 to 100 in y.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
  const Rect r = LocalRect();
  const std::array<Vec2, 4> local{Vec2{r.XMin(), r.YMin()}, Vec2{r.XMin(), r.YMax()}, Vec2{r.XMax(), r.YMax()},
                                  Vec2{r.XMax(), r.YMin()}};
  std::array<Vec2, 4> world{};
  const Node* node = GetNode();
  for (size_t i = 0; i < local.size(); ++i)
    world[i] = node ? node->TransformPoint({local[i].x, local[i].y, 0}).xy() : local[i];
  return world;
}

Rect RectTransform::WorldRect() const {
  const auto corners = WorldCorners();
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::CanvasRect() const {
  const Rect world = WorldRect();
  const Canvas* canvas = GetNode() ? GetNode()->GetComponentInParent<Canvas>() : nullptr;
  if (!canvas) return world;
  const Vec2 lo = canvas->ScreenToCanvas(world.Min());
  const Vec2 hi = canvas->ScreenToCanvas(world.Max());
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  const Node* node = GetNode();
  if (!node) return false;
  const Vec3 scale = node->LossyScale();
  const Rect rect = LocalRect();
  // A zero scale cannot be inverted, and since edges count as inside, an empty rect could still be
  // hit along its line or point.
  if (scale.x == 0 || scale.y == 0 || rect.width <= 0 || rect.height <= 0) return false;
  return rect.Contains(node->InverseTransformPoint({world.x, world.y, 0}).xy());
}

Vec2 RectTransform::ComputeAnchorOffset() const {
  const RectTransform* parent = ParentRect(GetNode());
  if (!parent) return {};
  const Rect area = parent->LocalRect();
  // Between stretched anchors the point is taken at the pivot's fraction: anchors 0.2 and 0.6 with
  // pivot 0.5 give 0.4.
  const Vec2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
  return area.Min() + Mul(area.Size(), anchor);
}

Vec2 RectTransform::CurrentAnchorOffset() const {
  Node* parent = GetNode() ? GetNode()->Parent() : nullptr;
  // Only a new parent or a cleared flag causes a recompute. A parent rect that merely changed size
  // goes unnoticed here, which is what lets Relayout read positions against the old offset.
  if (!offsetKnown_ || offsetParent_.Get() != parent) {
    anchorOffset_ = ComputeAnchorOffset();
    offsetParent_ = parent;
    offsetKnown_ = true;
  }
  return anchorOffset_;
}

void RectTransform::BeginLayoutChange() {
  // Pin down the offsets every node below was laid out with, so that the moves after the change
  // are measured from them rather than from the new layout.
  Node* node = GetNode();
  if (!node) return;
  node->VisitSubtree(true, [](Node& n) {
    if (const auto* rt = n.GetComponent<RectTransform>()) rt->CurrentAnchorOffset();
    return true;
  });
}

void RectTransform::EndLayoutChange() {
  Node* node = GetNode();
  if (!node) return;
  // Must be read before the flag is cleared: measured from the new offset, the node would stay
  // where it is and its anchored position would change instead.
  const Vec2 anchored = AnchoredPosition();
  offsetKnown_ = false;
  SetAnchoredPosition(anchored);
  Relayout();
}

void RectTransform::Relayout() {
  Node* node = GetNode();
  for (int i = 0; i < node->ChildCount(); ++i) {
    auto* child = node->GetChild(i)->GetComponent<RectTransform>();
    // ParentRect looks no further than the direct parent, so nothing below a child without a rect
    // depends on this one.
    if (!child) continue;
    // Still measured from the old offset. If a centred parent grows from 100 to 200 wide, a child
    // anchored to its right edge sees its offset go from 50 to 100 and moves by 50.
    const Vec2 anchored = child->AnchoredPosition();
    const Vec2 before = child->anchorOffset_;
    child->offsetKnown_ = false;
    if (!(child->CurrentAnchorOffset() == before)) child->SetAnchoredPosition(anchored);
    // Even at the same anchor point a stretched child may have changed size.
    child->Relayout();
  }
}

}  // namespace engine
