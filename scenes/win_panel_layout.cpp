#include "scenes/win_panel_layout.h"

#include <string>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/dialog_palette.h"
#include "scenes/ui_factory.h"
#include "screens/button_effect.h"
#include "screens/win_panel.h"

using engine::Color;
using engine::Node;
using engine::SpriteKind;
using engine::Text;
using engine::Vec2;
using ui_factory::Centred;
using ui_factory::Decoration;

namespace {

// Warm cream card, a red ribbon with gold stars, green for the video that pays, blue for "go on".
const Color kWhite = dialog_palette::kWhite;
const Color kCard = dialog_palette::kCard;
// Darker than the other dialogs' backdrop: the played board and the HUD must not compete with
// the preview.
const Color kDim{0.04f, 0.05f, 0.09f, 0.86f};
const Color kRibbon = Color::FromRgb(0xE2553A);
const Color kRibbonTail = Color::FromRgb(0xA8361F);
const Color kRibbonInk = Color::FromRgb(0x8C2A14);
const Color kAwardInk = Color::FromRgb(0x7A4A26);
const Color kVideoGreen = dialog_palette::kGreen;
const Color kNextBlue = dialog_palette::kBlue;

// Everything is placed from the middle of the screen, in canvas units.
constexpr float kCardTop = 520;
constexpr float kCardBottom = -780;
constexpr Vec2 kCardSize{920, kCardTop - kCardBottom};
constexpr Vec2 kRibbonSize{840, 170};
// The board behind the preview: the game board (10.2 x 14.6 units, its centre 0.5 above the
// level's origin) at the preview's scale of 40, so whatever fits on the board fits here.
constexpr Vec2 kBoardSize{408, 584};
constexpr float kBoardAbovePreview = 20;
constexpr float kAwardY = -222;
// Laid out for a tall screen; the screen lowers both buttons on shorter ones.
constexpr Vec2 kVideoSize{560, 160};
constexpr float kVideoY = -380;
constexpr Vec2 kNextSize{340, 120};
constexpr float kNextY = -540;

}  // namespace

WinPanel* WinPanelLayout::Build(Node* parent) {
  Node* root = ui_factory::FullRect(parent, "WinPanel");
  // Hidden before anything wakes: the screen's layout step and its award belong to its showing.
  root->SetActive(false);
  auto* panel = root->AddComponent<WinPanel>();
  // The dimmed backdrop also keeps taps off the board behind the screen.
  ui_factory::Dimmer(root)->color = kDim;
  BuildCard(root);
  BuildTitle(root);
  BuildPreview(root);
  BuildAward(*panel, root);
  BuildVideoButton(*panel, root);
  BuildNextButton(*panel, root);
  BuildBlock(*panel, root);
  return panel;
}

void WinPanelLayout::BuildCard(Node* root) {
  Decoration(root, "Card", Centred(0, (kCardTop + kCardBottom) / 2, kCardSize), SpriteKind::Panel, kCard, 64);
}

// A ribbon across the top edge of the card, its folded ends tucked behind it, with three stars
// standing on it.
void WinPanelLayout::BuildTitle(Node* root) {
  Node* stars = ui_factory::Rect(root, "Stars", Centred(0, kCardTop + 150, {600, 220}));
  const float side = 150, middle = 200;
  Decoration(stars, "Left", Centred(-190, -10, {side, side}), SpriteKind::Star, kWhite)
      ->GetNode()
      ->SetLocalEulerAngles({0, 0, 14});
  Decoration(stars, "Right", Centred(190, -10, {side, side}), SpriteKind::Star, kWhite)
      ->GetNode()
      ->SetLocalEulerAngles({0, 0, -14});
  Decoration(stars, "Middle", Centred(0, 20, {middle, middle}), SpriteKind::Star, kWhite);

  for (const float x : {-1.0f, 1.0f})
    Decoration(root, x < 0 ? "TailLeft" : "TailRight", Centred(x * (kRibbonSize.x / 2 - 10), kCardTop - 40, {170, 130}),
               SpriteKind::RoundedRect, kRibbonTail, 24);
  Node* ribbon =
      Decoration(root, "Ribbon", Centred(0, kCardTop, kRibbonSize), SpriteKind::Button, kRibbon, 36)->GetNode();
  Text* title = ui_factory::Label(ribbon, "Title", Centred(0, 6, {kRibbonSize.x - 80, kRibbonSize.y}),
                                  "LEVEL COMPLETE!", 78, kWhite);
  title->effect = Text::Effect::Outline;
  title->effectColor = kRibbonInk;
  title->shrinkToFit = true;
}

// The win sequence puts the still copy of the level into Container, whose centre is the level's
// origin; the board behind it sits where the game board sits around that origin.
void WinPanelLayout::BuildPreview(Node* root) {
  Decoration(root, "PreviewBoard", Centred(0, kPreviewY + kBoardAbovePreview, kBoardSize), SpriteKind::Board,
             Color::FromRgb(0xd9c3a0));
  ui_factory::Rect(root, "Container", Centred(0, kPreviewY, kBoardSize));
}

void WinPanelLayout::BuildAward(WinPanel& panel, Node* root) {
  Node* award = ui_factory::Rect(root, "Award", Centred(0, kAwardY, {400, 110}));
  panel.winCoin = Decoration(award, "WinCoin", Centred(-95, 0, {104, 104}), SpriteKind::Coin, kWhite)->GetNode();
  Text* amount = ui_factory::Label(award, "Amount", Centred(70, 2, {220, 110}),
                                   "+" + std::to_string(WinPanel::kWinCoins), 80, kAwardInk);
  amount->alignment = Text::Alignment::MiddleLeft;
}

// Video badge, coin and the extra amount on one green button that gently pulses.
void WinPanelLayout::BuildVideoButton(WinPanel& panel, Node* root) {
  engine::Button* button = ui_factory::PushButton(root, "VideoButton", Centred(0, kVideoY, kVideoSize),
                                                  SpriteKind::Button, kVideoGreen, "", {});
  Node* node = button->GetNode();
  node->AddComponent<ButtonEffect>();
  button->onClick.AddListener([target = engine::Ref<WinPanel>(&panel)] {
    if (target) target->OnClickCoin();
  });
  Decoration(node, "Badge", Centred(-190, 4, {118, 118}), SpriteKind::RewardMarker, kWhite);
  Decoration(node, "Coin", Centred(-62, 4, {96, 96}), SpriteKind::Coin, kWhite);
  Text* amount = ui_factory::Label(node, "Amount", Centred(100, 8, {220, kVideoSize.y}),
                                   "+" + std::to_string(WinPanel::kVideoCoins), 84, kWhite);
  amount->effect = Text::Effect::Shadow;
  panel.btnCoin = node;
}

void WinPanelLayout::BuildNextButton(WinPanel& panel, Node* root) {
  engine::Button* button = ui_factory::PushButton(root, "NextButton", Centred(0, kNextY, kNextSize), SpriteKind::Button,
                                                  kNextBlue, "NEXT", {});
  button->GetNode()->AddComponent<ButtonEffect>();
  button->onClick.AddListener([target = engine::Ref<WinPanel>(&panel)] {
    if (target) target->OnClickNext();
  });
  panel.btnNext = button->GetNode();
}

// Last child, so that it lies over everything.
void WinPanelLayout::BuildBlock(WinPanel& panel, Node* root) { panel.block = ui_factory::Blocker(root); }
