/*
 * Builds the two tool shops from one shared layout. BuildScrewShop and BuildBombShop each create a
 * hidden root with their own panel component, then pass it to Build as a ToolShopPanel with a Look
 * that holds the title, blurb and icon. Build adds the card and its contents and stores in the
 * panel the nodes it is to work with, while the buttons' listeners call back into it. A change to
 * Build or its helpers therefore shows in both shops.
 */
#include "scenes/tool_shop_layout.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/dialog_palette.h"
#include "scenes/ui_factory.h"
#include "screens/bomb_shop_panel.h"
#include "screens/button_effect.h"
#include "screens/screw_shop_panel.h"

using engine::Color;
using engine::Node;
using engine::SpriteKind;
using engine::Text;
using engine::Vec2;
using ui_factory::Place;

namespace {

// The palette of the game's dialogs: a warm card, brown ink, a white title outlined in brown.
const Color kCard = dialog_palette::kCard;
const Color kInk = dialog_palette::kInk;
const Color kSoftInk = Color::FromRgb(0x8A6A4E);
const Color kRowShade = dialog_palette::kRowShade;
const Color kWhite = dialog_palette::kWhite;
const Color kTitleOutline = dialog_palette::kWood;
const Color kGlow = Color::FromRgb(0xFFD36B, 0.85f);
const Color kCoinGreen = dialog_palette::kGreen;
const Color kCoinGreenPressed = Color::FromRgb(0x48A046);
const Color kVideoBlue = dialog_palette::kBlue;
const Color kCloseRed = dialog_palette::kRed;
// The coin button when the balance falls short: its face goes grey, its caption stays legible.
const Color kCannotPay = Color::FromRgb(0xA3A3A3);

constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kCardSize{880, 1120};
constexpr float kCardCorner = 56;
// The heights are offsets from the card's centre. The coin row covers -240 to -60 and the video
// row -450 to -270, which leaves 30 between them and 110 down to the card's edge at -560. A taller
// row needs new offsets.
constexpr float kHeroY = 250;
constexpr Vec2 kRowSize{kCardSize.x - 100, 180};
constexpr float kCoinRowY = -150;
constexpr float kVideoRowY = -360;
constexpr Vec2 kPayButtonSize{330, 130};

Text* Caption(Node* parent, const std::string& name, const Place& place, const std::string& text, float fontSize,
              Color color) {
  Text* label = ui_factory::Label(parent, name, place, text, fontSize, color);
  label->shrinkToFit = true;
  return label;
}

engine::Button* ClickButton(Node* parent, const std::string& name, const Place& place, Color color,
                            const std::string& caption) {
  engine::Button* button = ui_factory::PushButton(parent, name, place, SpriteKind::Button, color, caption, nullptr);
  // Half the height gives fully rounded ends: 65 on a pay button, and 60 on the 120 x 120 close
  // button, which makes it a circle.
  button->GetNode()->GetComponent<engine::Image>()->sprite.cornerRadius = place.size.y / 2;
  button->GetNode()->AddComponent<ButtonEffect>();
  return button;
}

}  // namespace

ScrewShopPanel* ToolShopLayout::BuildScrewShop(Node* parent) {
  Node* root = ui_factory::FullRect(parent, "ScrewShopPanel");
  // Hidden before anything wakes: the pop-in belongs to the shop's first real showing.
  root->SetActive(false);
  // Added while the root is inactive; Build then fills in the panel's fields before the shop can
  // be shown.
  auto* panel = root->AddComponent<ScrewShopPanel>();
  Build(*panel, root, {"SCREW TOOL", "Takes out any bolt\nthat is not locked", SpriteKind::ScrewIcon});
  return panel;
}

BombShopPanel* ToolShopLayout::BuildBombShop(Node* parent) {
  Node* root = ui_factory::FullRect(parent, "BombShopPanel");
  root->SetActive(false);
  auto* panel = root->AddComponent<BombShopPanel>();
  Build(*panel, root, {"BOMB", "Blasts the free bolts\nout of a plank", SpriteKind::BombIcon});
  return panel;
}

void ToolShopLayout::Build(ToolShopPanel& panel, Node* root, const Look& look) {
  // The dimmed backdrop also keeps taps off the board behind the dialog.
  ui_factory::Dimmer(root);
  Node* container =
      ui_factory::Picture(root, "Container", {kCenter, {0, 0}, kCardSize}, SpriteKind::Panel, kCard, kCardCorner)
          ->GetNode();
  panel.container = container;
  // The width of 680 ends at 340, just short of the close button, whose left edge is at 350. The
  // two overlap in height, so a wider title would run under the button.
  Text* title =
      ui_factory::Label(container, "Title", {{0.5f, 1}, {0, -120}, {kCardSize.x - 200, 140}}, look.title, 88, kWhite);
  title->effect = Text::Effect::Outline;
  title->effectColor = kTitleOutline;
  title->shrinkToFit = true;

  BuildHero(container, look);
  BuildCoinOffer(panel, container, look);
  BuildVideoOffer(panel, container, look);
  BuildCloseButton(panel, container);

  // Last child, so it lies over everything; invisible, it only catches taps.
  Node* block = ui_factory::FullRect(root, "Block");
  auto* catcher = block->AddComponent<engine::Image>();
  catcher->sprite.kind = SpriteKind::Rect;
  catcher->color = Color{0, 0, 0, 0};
  block->SetActive(false);
  panel.block = block;
}

// The tool itself, large, in a soft light, with a line on what it does.
void ToolShopLayout::BuildHero(Node* container, const Look& look) {
  ui_factory::Decoration(container, "Glow", {kCenter, {0, kHeroY}, {420, 420}}, SpriteKind::Glow, kGlow);
  ui_factory::Decoration(container, "Icon", {kCenter, {0, kHeroY}, {260, 260}}, look.icon, kWhite);
  Text* blurb = Caption(container, "Blurb", {kCenter, {0, 30}, {kRowSize.x, 130}}, look.blurb, 48, kSoftInk);
  // Undoes what Caption sets: the blurb is broken by hand into two lines and keeps its size of 48
  // in both shops.
  blurb->shrinkToFit = false;
}

void ToolShopLayout::BuildCoinOffer(ToolShopPanel& panel, Node* container, const Look& look) {
  // Amount and price are read from the panel's own constants, so the row follows when they change.
  engine::Button* buy = OfferRow(container, "CoinOffer", kCoinRowY, look, ToolShopPanel::kCoinAmount, SpriteKind::Coin,
                                 std::to_string(ToolShopPanel::kCoinPrice), kCoinGreen);
  // OfferRow names each pay button "Pay"; a name of its own lets this one be told apart from the
  // video button.
  buy->GetNode()->SetName("BtnCoin");
  // The state tint alone colours the face, so that a button the player cannot pay with turns
  // plainly grey instead of a darker green.
  buy->GetNode()->GetComponent<engine::Image>()->color = kWhite;
  buy->colors.normalColor = kCoinGreen;
  buy->colors.pressedColor = kCoinGreenPressed;
  // Shown while the button is disabled. Nothing in this layout disables it; the panel receives the
  // button through btnCoin.
  buy->colors.disabledColor = kCannotPay;
  buy->onClick.AddListener([target = engine::Ref<ToolShopPanel>(&panel)] {
    if (target) target->OnClickCoin();
  });
  panel.btnCoin = buy;
}

void ToolShopLayout::BuildVideoOffer(ToolShopPanel& panel, Node* container, const Look& look) {
  // Unlike the coin button, this one keeps its blue on the image itself and is not stored in the
  // panel, so the listener is its one link to it.
  engine::Button* watch = OfferRow(container, "VideoOffer", kVideoRowY, look, ToolShopPanel::kVideoAmount,
                                   SpriteKind::RewardMarker, "FREE", kVideoBlue);
  watch->GetNode()->SetName("BtnFree");
  watch->onClick.AddListener([target = engine::Ref<ToolShopPanel>(&panel)] {
    if (target) target->OnClickFree();
  });
}

void ToolShopLayout::BuildCloseButton(ToolShopPanel& panel, Node* container) {
  // Sits on the card's top-right corner, half outside it, as on the other dialogs.
  engine::Button* close = ClickButton(
      container, "Close", {kCenter, {kCardSize.x / 2 - 30, kCardSize.y / 2 - 30}, {120, 120}}, kCloseRed, "X");
  // Holds a checked reference, so a click does nothing once the panel is gone.
  close->onClick.AddListener([target = engine::Ref<ToolShopPanel>(&panel)] {
    if (target) target->OnClickClose();
  });
}

// Lays out one offer: tool icon and amount on the left, pay button on the right. The button is
// returned without a listener, so the caller has to attach one, and may rename or recolour it.
engine::Button* ToolShopLayout::OfferRow(Node* container, const std::string& name, float y, const Look& look,
                                         int amount, SpriteKind payIcon, const std::string& payText, Color payColor) {
  Node* row = ui_factory::Decoration(container, name, {kCenter, {0, y}, kRowSize}, SpriteKind::RoundedRect, kRowShade,
                                     kRowSize.y / 2)
                  ->GetNode();
  // Positions count from the row's centre, so the left edge is -390: the icon spans -350 to -210
  // and the amount -195 to -45.
  const float left = -kRowSize.x / 2;
  ui_factory::Decoration(row, "Icon", {kCenter, {left + 110, 0}, {140, 140}}, look.icon, kWhite);
  Text* count = Caption(row, "Amount", {kCenter, {left + 270, 0}, {150, 120}}, "x" + std::to_string(amount), 76, kInk);
  // Left-aligned, so that the amounts in both rows start at the same x whatever their number of
  // digits.
  count->alignment = Text::Alignment::MiddleLeft;

  // Keeps 30 free at the row's right end: 390 - 30 - 165 = 195, so the button spans 30 to 360 and
  // clears the amount.
  const float buttonX = kRowSize.x / 2 - 30 - kPayButtonSize.x / 2;
  engine::Button* pay = ClickButton(row, "Pay", {kCenter, {buttonX, 0}, kPayButtonSize}, payColor, "");
  Node* face = pay->GetNode();
  // The icon's centre is at -165 + 70 = -95, so it ends at -52, and the price label starts at -50.
  // A larger icon or a wider label would make them overlap.
  ui_factory::Decoration(face, "PayIcon", {kCenter, {-kPayButtonSize.x / 2 + 70, 4}, {86, 86}}, payIcon, kWhite);
  Text* price =
      Caption(face, "Label", {kCenter, {40, 6}, {kPayButtonSize.x - 150, kPayButtonSize.y}}, payText, 60, kWhite);
  price->effect = Text::Effect::Shadow;
  return pay;
}
