#include "scenes/desktop_ad_layout.h"

#include "engine/core/node.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_inset.h"
#include "engine/ui/text.h"
#include "platform/desktop_ad_host.h"
#include "platform/desktop_ad_screen.h"
#include "scenes/ui_factory.h"
#include "game/layers.h"

using engine::Color;
using engine::Node;
using engine::SpriteKind;

namespace {

const Color kInk{1, 1, 1, 1};
// The ink at 70% opacity, so the secondary lines take on some of the stage colour behind them.
const Color kMuted{1, 1, 1, 0.7f};

Node* CanvasRoot(Node* parent, const char* name, int sortingOrder) {
  Node* root = Node::Create(name, parent);
  root->SetLayer(Layers::kUi);
  root->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
  return root;
}

Node* BuildScreen(Node* parent) {
  Node* root = CanvasRoot(parent, "DesktopAd", DesktopAdLayout::kScreenSortingOrder);
  DesktopAdScreen* screen = root->AddComponent<DesktopAdScreen>();
  // Opaque and tap-swallowing: the game must not be played through an ad.
  ui_factory::Dimmer(root)->color = Color::FromRgb(0x0B0D14);
  ui_factory::Decoration(root, "Stage", ui_factory::Centred(0, 80, {960, 1080}), SpriteKind::RoundedRect,
                         Color::FromRgb(0x23324F), 40);
  ui_factory::Decoration(root, "Play", ui_factory::Centred(0, 260, {260, 260}), SpriteKind::Circle,
                         Color::FromRgb(0xF2B33D));
  ui_factory::Label(root, "Demo", ui_factory::Centred(0, 260, {260, 120}), "AD", 96, Color::FromRgb(0x23324F));
  screen->title = ui_factory::Label(root, "Title", ui_factory::Centred(0, 20, {900, 90}), "", 64, kInk);
  screen->purposeLabel = ui_factory::Label(root, "Purpose", ui_factory::Centred(0, -80, {900, 70}), "", 48, kInk);
  screen->countdownLabel =
      ui_factory::Label(root, "Countdown", ui_factory::Centred(0, -220, {900, 90}), "", 60, Color::FromRgb(0xF2B33D));
  ui_factory::Label(root, "Note", ui_factory::Centred(0, -360, {900, 60}), "Demo ad: no network, nothing is tracked",
                    34, kMuted, false);
  engine::Button* button =
      ui_factory::PushButton(root, "Close", {{1, 1}, {-170, -110}, {260, 110}}, SpriteKind::RoundedRect,
                             Color::FromRgb(0x3C4B6B), "Skip", [screen] { screen->OnClickClose(); });
  screen->buttonLabel = button->GetNode()->GetComponentInChildren<engine::Text>();
  return root;
}

Node* BuildBanner(Node* parent) {
  Node* root = CanvasRoot(parent, "DesktopBanner", DesktopAdLayout::kBannerSortingOrder);
  const ui_factory::Place strip{
      {0.5f, 0}, {0, DesktopAdLayout::kBannerHeight / 2}, {1080, DesktopAdLayout::kBannerHeight}};
  // Taps pass through, and the game's bottom controls and view move up above the strip while it
  // is shown: it covers nothing that takes a tap.
  ui_factory::Decoration(root, "Strip", strip, SpriteKind::Rect, Color::FromRgb(0xF4F1E8, 0.96f))
      ->GetNode()
      ->AddComponent<engine::ScreenInset>();
  ui_factory::Decoration(root, "Badge", {{0, 0}, {90, DesktopAdLayout::kBannerHeight / 2}, {100, 56}},
                         SpriteKind::RoundedRect, Color::FromRgb(0xF2B33D), 12);
  ui_factory::Label(root, "BadgeText", {{0, 0}, {90, DesktopAdLayout::kBannerHeight / 2}, {100, 56}}, "AD", 34,
                    Color::FromRgb(0x23324F));
  ui_factory::Label(root, "Text", {{0.5f, 0}, {60, DesktopAdLayout::kBannerHeight / 2}, {820, 80}}, "Banner ad (demo)",
                    44, Color::FromRgb(0x23324F));
  return root;
}

}  // namespace

void DesktopAdLayout::Register() {
  engine::Resources::RegisterTemplate(DesktopAdHost::kScreenPath, &BuildScreen);
  engine::Resources::RegisterTemplate(DesktopAdHost::kBannerPath, &BuildBanner);
}
