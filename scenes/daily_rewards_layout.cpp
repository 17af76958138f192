#include "scenes/daily_rewards_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/dialog_palette.h"
#include "scenes/ui_factory.h"
#include "screens/button_effect.h"
#include "screens/daily_rewards_panel.h"

using engine::Color;
using engine::Image;
using engine::Node;
using engine::SpriteKind;
using engine::Text;
using engine::Vec2;
using ui_factory::Place;

namespace {

// Warm wood-toned card and ink, like the other dialogs; gold for today, green for "claim".
const Color kCard = dialog_palette::kCard;
const Color kDayFace = Color::FromRgb(0xFFF6E4);
const Color kBigDayFace = Color::FromRgb(0xFFEBC4);
const Color kTodayFrame = Color::FromRgb(0xFFC21F);
const Color kTodayGlow = Color::FromRgb(0xFFB300);
const Color kInk = Color::FromRgb(0x7A4A26);
const Color kSoftInk = Color::FromRgb(0x9A7352);
const Color kRibbon = Color::FromRgb(0xE8873A);
const Color kRibbonInk = Color::FromRgb(0x8A4A1B);
const Color kWhite = dialog_palette::kWhite;
const Color kAmountOutline = dialog_palette::kWood;
const Color kClaimedShade = Color::FromRgb(0x3A2614, 0.45f);
const Color kCheckGreen = Color::FromRgb(0x43B649);
const Color kClaimGreen = dialog_palette::kGreen;
const Color kVideoBlue = dialog_palette::kBlue;

constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kCardSize{960, 1440};
constexpr float kCardCorner = 60;
constexpr Vec2 kDaySize{270, 330};
constexpr float kDayGap = 25;
constexpr float kFirstRowY = 330;
constexpr Vec2 kBigDaySize{kDaySize.x * 3 + kDayGap * 2, 260};
constexpr float kBigDayY = -355;
constexpr float kFrameWidth = 10;  // the gold frame of today's item shows this far around its face
constexpr Vec2 kButtonSize{400, 150};
constexpr float kButtonY = -612;

Text* Caption(Node* node, const std::string& text, float fontSize, Color color) {
  auto* label = node->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->bold = true;
  return label;
}

// Coins on a day's face: more of them as the days' amounts grow; day 7 shows a heap.
int CoinsShown(int day) { return day == DailyRewardsPanel::kDays ? 5 : (day + 1) / 2; }

// Where a day's coins sit: mid-face, or left of the amount on the wide day 7.
Vec2 CoinsCentre(bool big) { return big ? Vec2{-150, -22} : Vec2{0, 10}; }

}  // namespace

DailyRewardsPanel* DailyRewardsLayout::Build(Node* parent) {
  Node* root = ui_factory::FullRect(parent, "DailyPanel");
  // Hidden before anything wakes: the opening belongs to the first real showing.
  root->SetActive(false);
  auto* panel = root->AddComponent<DailyRewardsPanel>();
  // The dimmed backdrop also keeps taps off the board behind the dialog.
  ui_factory::Dimmer(root);
  Node* card = BuildCard(root);
  panel->container = card;
  BuildDays(*panel, card);
  BuildButtons(*panel, card);
  BuildBlock(*panel, root);
  return panel;
}

Node* DailyRewardsLayout::BuildCard(Node* root) {
  // A little below the middle, clear of the coin bar at the top of the screen.
  Node* card =
      ui_factory::Picture(root, "Container", {kCenter, {0, -40}, kCardSize}, SpriteKind::Panel, kCard, kCardCorner)
          ->GetNode();
  // The title ribbon sits across the card's top edge.
  Node* ribbon = ui_factory::Picture(card, "Ribbon", {kCenter, {0, kCardSize.y / 2 - 10}, {700, 150}},
                                     SpriteKind::Button, kRibbon, 60)
                     ->GetNode();
  Text* title = ui_factory::Label(ribbon, "Title", {kCenter, {0, 8}, {660, 150}}, "DAILY REWARD", 82, kWhite);
  title->effect = Text::Effect::Outline;
  title->effectColor = kRibbonInk;
  ui_factory::Label(card, "Hint", {kCenter, {0, kCardSize.y / 2 - 150}, {860, 70}},
                    "Come back every day for a bigger gift!", 42, kSoftInk, false);
  return card;
}

void DailyRewardsLayout::BuildDays(DailyRewardsPanel& panel, Node* card) {
  panel.dayitems.clear();
  const float step = kDaySize.x + kDayGap;
  for (int i = 0; i < DailyRewardsPanel::kDays - 1; ++i) {
    const Vec2 position{(i % 3 - 1) * step, kFirstRowY - (i / 3) * (kDaySize.y + kDayGap)};
    panel.dayitems.emplace_back(BuildDayItem(card, i + 1, position, kDaySize));
  }
  panel.dayitems.emplace_back(BuildDayItem(card, DailyRewardsPanel::kDays, {0, kBigDayY}, kBigDaySize));
}

// One day: the item's own picture is the gold frame that only today's item shows; its first
// child is the face, carrying the caption; then the glow behind today's coins, the coins, the
// amount and the claimed mark over everything.
Node* DailyRewardsLayout::BuildDayItem(Node* card, int day, Vec2 position, Vec2 size) {
  const bool big = day == DailyRewardsPanel::kDays;
  Image* frame = ui_factory::Decoration(card, "Day" + std::to_string(day), {kCenter, position, size},
                                        SpriteKind::RoundedRect, kTodayFrame, 46);
  frame->SetEnabled(false);
  Node* item = frame->GetNode();

  const Vec2 faceSize{size.x - 2 * kFrameWidth, size.y - 2 * kFrameWidth};
  Image* face = ui_factory::Decoration(item, "Caption", {kCenter, {0, 0}, faceSize}, SpriteKind::Panel,
                                       big ? kBigDayFace : kDayFace, 38);
  Text* caption = Caption(face->GetNode(), "DAY " + std::to_string(day), big ? 52 : 46, kInk);
  caption->alignment = Text::Alignment::UpperCenter;
  // A soft shadow keeps today's bright green caption readable on the pale face.
  caption->effect = Text::Effect::Shadow;
  caption->effectColor = Color::FromRgb(0x3A2614, 0.55f);

  const float glowSize = big ? 280 : 230;
  Node* glow = ui_factory::Decoration(item, "Today", {kCenter, CoinsCentre(big), {glowSize, glowSize}},
                                      SpriteKind::Glow, kTodayGlow)
                   ->GetNode();
  glow->SetActive(false);
  BuildCoins(item, day);

  const Place amountAt = big ? Place{kCenter, {170, -22}, {420, 120}} : Place{kCenter, {0, -118}, {250, 80}};
  Text* amount = ui_factory::Label(item, "TextV", amountAt, "", big ? 88 : 56, kWhite);
  amount->effect = Text::Effect::Outline;
  amount->effectColor = kAmountOutline;
  amount->shrinkToFit = true;
  BuildClaimedMark(item, faceSize);
  return item;
}

void DailyRewardsLayout::BuildCoins(Node* item, int day) {
  const bool big = day == DailyRewardsPanel::kDays;
  const int count = CoinsShown(day);
  const float coin = big ? 124 : 120;
  const Vec2 centre = CoinsCentre(big);
  // Spread sideways and a little upwards, the middle coin in front.
  const float spread = big ? 50 : 44;
  for (int i = 0; i < count; ++i) {
    const int order = i % 2 == 0 ? i / 2 : count - 1 - i / 2;  // outer coins first, so they lie behind
    const float offset = (order - (count - 1) / 2.0f) * spread;
    const float lift = -std::abs(offset) * 0.25f;
    ui_factory::Decoration(item, "Coin", {kCenter, {centre.x + offset, centre.y + lift}, {coin, coin}},
                           SpriteKind::Coin, kWhite);
  }
}

// The mark dims the face and shows a green tick; its first child is the tick, which pops in.
void DailyRewardsLayout::BuildClaimedMark(Node* item, Vec2 faceSize) {
  Image* shade =
      ui_factory::Decoration(item, "Claimed", {kCenter, {0, 0}, faceSize}, SpriteKind::RoundedRect, kClaimedShade, 38);
  Node* mark = shade->GetNode();
  const float tick = std::min(faceSize.x, faceSize.y) * 0.52f;
  Image* badge =
      ui_factory::Decoration(mark, "Check", {kCenter, {0, 0}, {tick, tick}}, SpriteKind::Circle, kCheckGreen);
  Text* sign =
      ui_factory::Label(badge->GetNode(), "Tick", {kCenter, {0, -2}, {tick, tick}}, "\u2714", tick * 0.62f, kWhite);
  sign->effect = Text::Effect::Shadow;
  mark->SetActive(false);
}

void DailyRewardsLayout::BuildButtons(DailyRewardsPanel& panel, Node* card) {
  const engine::Ref<DailyRewardsPanel> target(&panel);
  engine::Button* claim =
      ui_factory::PushButton(card, "BtnClaim", {kCenter, {-kButtonSize.x / 2 - 20, kButtonY}, kButtonSize},
                             SpriteKind::Button, kClaimGreen, "Claim", [target] {
                               if (target) target->OnClickClaim();
                             });
  claim->GetNode()->AddComponent<ButtonEffect>();
  panel.btnClaim = claim;

  engine::Button* video =
      ui_factory::PushButton(card, "BtnClaim2", {kCenter, {kButtonSize.x / 2 + 20, kButtonY}, kButtonSize},
                             SpriteKind::Button, kVideoBlue, "", [target] {
                               if (target) target->OnClickClaim2();
                             });
  Node* node = video->GetNode();
  node->AddComponent<ButtonEffect>();
  // The video badge on the left, the caption beside it.
  ui_factory::Picture(node, "Video", {kCenter, {-kButtonSize.x / 2 + 70, 6}, {104, 104}}, SpriteKind::RewardMarker,
                      kWhite)
      ->raycastTarget = false;
  Text* caption = ui_factory::Label(node, "Label", {kCenter, {50, 6}, {260, kButtonSize.y}}, "Claim x2", 60, kWhite);
  caption->effect = Text::Effect::Shadow;
  caption->shrinkToFit = true;
  panel.btnClaim2 = video;
}

void DailyRewardsLayout::BuildBlock(DailyRewardsPanel& panel, Node* root) {
  // Last child, so it lies over everything.
  panel.block = ui_factory::Blocker(root);
}
