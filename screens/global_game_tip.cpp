#include "screens/global_game_tip.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layer_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

constexpr float kPopDuration = 0.25f;
constexpr float kDriftDelay = 0.1f;
constexpr float kDriftDuration = 1.6f;
constexpr float kDriftHeight = 100;
constexpr float kFadeDuration = 0.34f;
constexpr engine::Vec3 kShowPosition{0, 220, 0};
// In front of everything else on the canvas.
constexpr float kFrontZ = -18000;

}  // namespace

GlobalGameTip* GlobalGameTip::Show(const std::string& info) {
  engine::Log::Info("Toast: " + info);
  // Only the latest toast is compared: after A, then B, another A leaves the first A in place.
  if (instance && instance->txtInfo && instance->txtInfo->text == info)
    engine::Node::DestroyImmediate(instance->GetNode());

  engine::Node* toast = engine::Resources::Instantiate(kTemplatePath);
  auto* tip = toast ? toast->GetComponent<GlobalGameTip>() : nullptr;
  // Catches both a failed instantiation and a template without the component.
  if (!tip) {
    engine::Log::Warning(std::string("Toast template missing or without its component: ") + kTemplatePath);
    engine::Node::DestroyImmediate(toast);
    return nullptr;
  }
  PlaceOnCanvas(toast);
  // Set after parenting, so these local values are measured from the canvas when there is one.
  toast->SetLocalScale({1, 1, 1});
  toast->SetLocalPosition(kShowPosition);
  toast->SetLocalEulerAngles({0, 0, 0});
  if (tip->txtInfo) tip->txtInfo->text = info;
  return tip;
}

// Over the top-most canvas when the scene has one; a scene without a canvas keeps the toast at
// its root.
void GlobalGameTip::PlaceOnCanvas(engine::Node* toast) {
  const int uiLayer = engine::LayerMask::NameToLayer("UI");
  toast->SetLayer(uiLayer);
  engine::Node* canvas = engine::Node::Find("/TopCanvas");
  if (!canvas) canvas = engine::Node::Find("/Canvas");
  if (!canvas) return;
  if (toast->ChildCount() > 0) toast->GetChild(0)->SetLayer(uiLayer);
  toast->SetParent(canvas, false);
}

void GlobalGameTip::ShowVideoNotReady() { Show("The video is not ready. Please try again."); }

void GlobalGameTip::ShowVideoFail() { Show("The video playback failed, please try again!"); }

void GlobalGameTip::Start() {
  engine::Node* node = GetNode();
  const engine::Vec3 at = node->LocalPosition();
  node->SetLocalScale({0, 0, 0});
  node->SetLocalPosition({at.x, at.y, kFrontZ});

  auto* rect = GetComponent<engine::RectTransform>();
  const engine::Vec2 raised = rect ? rect->AnchoredPosition() + engine::Vec2{0, kDriftHeight} : engine::Vec2{};
  engine::Tweens::Sequence()
      .Append(engine::Tweens::Scale(node, 1.0f, kPopDuration).SetEase(engine::Ease::OutBack))
      .Append(
          engine::Tweens::AnchorPos(rect, raised, kDriftDuration).SetDelay(kDriftDelay).SetEase(engine::Ease::OutQuad))
      .Append(engine::Tweens::Fade(GetComponent<engine::CanvasGroup>(), 0.0f, kFadeDuration))
      .SetUpdate(true)
      .SetTarget(node)
      .OnComplete([node] { engine::Node::Destroy(node); });
}
