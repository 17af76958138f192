#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool Canvas::IsOutermost() const {
  const Node* parent = GetNode()->Parent();
  return !parent || !parent->GetComponentInParent<Canvas>();
}

void Canvas::SetSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  CanvasOrder::Current().Changed();
}

void Canvas::Awake() {
  // A canvas that appears above live ones takes them into its tree, even while it is disabled.
  CanvasOrder::Current().Changed();
  UpdateLayout();
}

void Canvas::OnEnable() { CanvasOrder::Current().Enabled(*this); }

void Canvas::OnDisable() { CanvasOrder::Current().Disabled(*this); }

void Canvas::OnDestroy() { CanvasOrder::Current().Changed(); }

float Canvas::ScaleFactor() const {
  // The smaller ratio keeps the whole reference area on screen: a 1920x1080 reference on a
  // 2560x1080 screen gives min(1.33, 1) = 1, and Size is then 2560 units wide.
  return std::min(Screen::Width() / referenceResolution.x, Screen::Height() / referenceResolution.y);
}

Vec2 Canvas::Size() const {
  const float scale = ScaleFactor();
  return {Screen::Width() / scale, Screen::Height() / scale};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return screen * (1.0f / ScaleFactor()); }

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const { return canvas * ScaleFactor(); }

RectTransform& Canvas::EnsureRect() {
  Node* node = GetNode();
  if (auto* rt = node->GetComponent<RectTransform>()) return *rt;
  // Children placed before the canvas had a rect were laid out against none; record that so
  // giving the canvas its size keeps their anchored positions.
  for (int i = 0; i < node->ChildCount(); ++i)
    if (auto* child = node->GetChild(i)->GetComponent<RectTransform>()) child->BeginLayoutChange();
  return *node->AddComponent<RectTransform>();
}

void Canvas::UpdateLayout() {
  Node* node = GetNode();
  if (!node || !IsOutermost()) return;
  const bool hasRect = node->GetComponent<RectTransform>() != nullptr;
  if (hasRect && laidOutWidth_ == Screen::Width() && laidOutHeight_ == Screen::Height()) return;
  laidOutWidth_ = Screen::Width();
  laidOutHeight_ = Screen::Height();
  RectTransform& rect = EnsureRect();
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(Size());
  const float scale = ScaleFactor();
  node->SetPosition({Screen::Width() * 0.5f, Screen::Height() * 0.5f, node->Position().z});
  node->SetLocalScale({scale, scale, 1});
}

std::vector<Canvas*> Canvas::InDrawOrder() { return CanvasOrder::Current().DrawOrder(); }

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  std::vector<Graphic*> graphics;
  for (Graphic* g : GetNode()->GetComponentsInChildren<Graphic>())
    if (g->IsActiveAndEnabled() && g->GetRectTransform()) graphics.push_back(g);
  return graphics;
}

void Canvas::Raycast(Vec2 screen, std::vector<Graphic*>& hits) const {
  const auto graphics = GraphicsInDrawOrder();
  // Walks back from the last drawn, so the topmost graphic is added to hits first.
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    const Graphic& g = **it;
    const Node& node = *g.GetNode();
    // A group faded to zero lets the pointer through; the graphic's own colour alpha is not
    // considered.
    if (!g.raycastTarget || !CanvasGroup::AllowsRaycasts(node) || CanvasGroup::GroupAlpha(node) <= 0) continue;
    if (g.GetRectTransform()->ContainsWorldPoint(screen)) hits.push_back(*it);
  }
}

}  // namespace engine
