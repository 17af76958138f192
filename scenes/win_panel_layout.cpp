#include "scenes/win_panel_layout.h"

#include <string>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/ui_factory.h"
#include "screens/button_effect.h"
#include "screens/win_panel.h"

using engine::Color;
using engine::Node;
using engine::SpriteKind;
using engine::Text;
using engine::Vec2;
using ui_factory::Place;

namespace {

// Warm cream card, a red ribbon with gold stars, green for the video that pays, blue for "go on".
const Color kWhite = Color::FromRgb(0xFFFFFF);
const Color kCard = Color::FromRgb(0xF6E3C1);
// Darker than the other dialogs' backdrop: the played board and the HUD must not compete with
// the preview.
const Color kDim{0.04f, 0.05f, 0.09f, 0.86f};
const Color kRibbon = Color::FromRgb(0xE2553A);
const Color kRibbonTail = Color::FromRgb(0xA8361F);
const Color kRibbonInk = Color::FromRgb(0x8C2A14);
const Color kAwardInk = Color::FromRgb(0x7A4A26);
const Color kVideoGreen = Color::FromRgb(0x5CC45A);
const Color kNextBlue = Color::FromRgb(0x3E9BE0);

constexpr Vec2 kCentre{0.5f, 0.5f};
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

Place At(float x, float y, Vec2 size) { return {kCentre, {x, y}, size}; }

engine::Image* Decoration(Node* parent, const std::string& name, const Place& place, SpriteKind kind, Color color,
                          float cornerRadius = 0) {
  engine::Image* image = ui_factory::Picture(parent, name, place, kind, color, cornerRadius);
  image->raycastTarget = false;
  return image;
}

Text* Caption(Node* parent, const std::string& name, const Place& place, const std::string& text, float fontSize,
              Color color) {
  Text* label = ui_factory::Label(parent, name, place, text, fontSize, color);
  label->raycastTarget = false;
  return label;
}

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
  Decoration(root, "Card", At(0, (kCardTop + kCardBottom) / 2, kCardSize), SpriteKind::Panel, kCard, 64);
}

// A ribbon across the top edge of the card, its folded ends tucked behind it, with three stars
// standing on it.
void WinPanelLayout::BuildTitle(Node* root) {
  Node* stars = ui_factory::Rect(root, "Stars", At(0, kCardTop + 150, {600, 220}));
  const float side = 150, middle = 200;
  Decoration(stars, "Left", At(-190, -10, {side, side}), SpriteKind::Star, kWhite)->GetNode()->SetLocalEulerAngles(
      {0, 0, 14});
  Decoration(stars, "Right", At(190, -10, {side, side}), SpriteKind::Star, kWhite)->GetNode()->SetLocalEulerAngles(
      {0, 0, -14});
  Decoration(stars, "Middle", At(0, 20, {middle, middle}), SpriteKind::Star, kWhite);

  for (const float x : {-1.0f, 1.0f})
    Decoration(root, x < 0 ? "TailLeft" : "TailRight", At(x * (kRibbonSize.x / 2 - 10), kCardTop - 40, {170, 130}),
               SpriteKind::RoundedRect, kRibbonTail, 24);
  Node* ribbon =
      Decoration(root, "Ribbon", At(0, kCardTop, kRibbonSize), SpriteKind::Button, kRibbon, 36)->GetNode();
  Text* title = Caption(ribbon, "Title", At(0, 6, {kRibbonSize.x - 80, kRibbonSize.y}), "LEVEL COMPLETE!", 78, kWhite);
  title->effect = Text::Effect::Outline;
  title->effectColor = kRibbonInk;
  title->shrinkToFit = true;
}

// The win sequence puts the still copy of the level into Container, whose centre is the level's
// origin; the board behind it sits where the game board sits around that origin.
void WinPanelLayout::BuildPreview(Node* root) {
  Decoration(root, "PreviewBoard", At(0, kPreviewY + kBoardAbovePreview, kBoardSize), SpriteKind::Board,
             Color::FromRgb(0xd9c3a0));
  ui_factory::Rect(root, "Container", At(0, kPreviewY, kBoardSize));
}

void WinPanelLayout::BuildAward(WinPanel& panel, Node* root) {
  Node* award = ui_factory::Rect(root, "Award", At(0, kAwardY, {400, 110}));
  panel.winCoin = Decoration(award, "WinCoin", At(-95, 0, {104, 104}), SpriteKind::Coin, kWhite)->GetNode();
  Text* amount = Caption(award, "Amount", At(70, 2, {220, 110}), "+" + std::to_string(WinPanel::kWinCoins), 80,
                         kAwardInk);
  amount->alignment = Text::Alignment::MiddleLeft;
}

// Video badge, coin and the extra amount on one green button that gently pulses.
void WinPanelLayout::BuildVideoButton(WinPanel& panel, Node* root) {
  engine::Button* button = ui_factory::PushButton(root, "VideoButton", At(0, kVideoY, kVideoSize), SpriteKind::Button,
                                                  kVideoGreen, "", {});
  Node* node = button->GetNode();
  node->AddComponent<ButtonEffect>();
  button->onClick.AddListener([target = engine::Ref<WinPanel>(&panel)] {
    if (target) target->OnClickCoin();
  });
  Decoration(node, "Badge", At(-190, 4, {118, 118}), SpriteKind::RewardMarker, kWhite);
  Decoration(node, "Coin", At(-62, 4, {96, 96}), SpriteKind::Coin, kWhite);
  Text* amount = Caption(node, "Amount", At(100, 8, {220, kVideoSize.y}), "+" + std::to_string(WinPanel::kVideoCoins),
                         84, kWhite);
  amount->effect = Text::Effect::Shadow;
  panel.btnCoin = node;
}

void WinPanelLayout::BuildNextButton(WinPanel& panel, Node* root) {
  engine::Button* button =
      ui_factory::PushButton(root, "NextButton", At(0, kNextY, kNextSize), SpriteKind::Button, kNextBlue, "NEXT", {});
  button->GetNode()->AddComponent<ButtonEffect>();
  button->onClick.AddListener([target = engine::Ref<WinPanel>(&panel)] {
    if (target) target->OnClickNext();
  });
  panel.btnNext = button->GetNode();
}

// Last child, so that it lies over everything.
void WinPanelLayout::BuildBlock(WinPanel& panel, Node* root) { panel.block = ui_factory::Blocker(root); }
