#include "scenes/ad_loading_layout.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "platform/sdk_util.h"
#include "scenes/ui_factory.h"
#include "game/layers.h"

using engine::Node;

namespace {

constexpr int kDots = 8;
constexpr float kRingRadius = 70;
constexpr float kDotSize = 30;
// One step of the ring per tick, so the brightest dot walks round like a clock hand.
constexpr float kTick = 0.1f;

// Turns the ring on the unscaled clock: the game is paused while a screen waits for a video.
class Spinner : public engine::Component {
 public:
  void Update() override {
    elapsed_ += engine::Time::UnscaledDeltaTime();
    const int step = static_cast<int>(elapsed_ / kTick) % kDots;
    GetNode()->SetLocalEulerAngles({0, 0, -360.0f * step / kDots});
  }

 private:
  float elapsed_ = 0;
};

Node* BuildRing(Node* parent) {
  Node* ring = ui_factory::Rect(parent, "Spinner", {{0.5f, 0.5f}, {0, 60}, {2 * kRingRadius, 2 * kRingRadius}});
  constexpr float kPi = 3.14159265f;
  for (int i = 0; i < kDots; ++i) {
    const float angle = kPi / 2 - 2 * kPi * i / kDots;
    // The leading dot is the brightest; the tail fades behind it.
    const float alpha = 1.0f - 0.8f * i / (kDots - 1);
    const engine::Vec2 at{kRingRadius * std::cos(angle), kRingRadius * std::sin(angle)};
    ui_factory::Decoration(ring, "Dot", {{0.5f, 0.5f}, at, {kDotSize, kDotSize}}, engine::SpriteKind::Circle,
                           {1, 1, 1, alpha});
  }
  ring->AddComponent<Spinner>();
  return ring;
}

Node* BuildOverlay(Node* parent) {
  Node* root = Node::Create("AdsLoading", parent);
  root->SetLayer(Layers::kUi);
  root->AddComponent<engine::Canvas>()->SetSortingOrder(AdLoadingLayout::kSortingOrder);
  ui_factory::Dimmer(root);
  // A card of its own, so the ring and the word stay legible over whatever screen is behind.
  ui_factory::Decoration(root, "Card", {{0.5f, 0.5f}, {0, 10}, {440, 380}}, engine::SpriteKind::RoundedRect,
                         engine::Color::FromRgb(0x15151C, 0.96f), 48);
  BuildRing(root);
  ui_factory::Label(root, "Label", {{0.5f, 0.5f}, {0, -80}, {700, 80}}, "Loading…", 46, {1, 1, 1, 1});
  return root;
}

}  // namespace

void AdLoadingLayout::Register() { engine::Resources::RegisterTemplate(SDKUtil::kLoadingPath, &BuildOverlay); }
