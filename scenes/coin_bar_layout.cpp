#include "scenes/coin_bar_layout.h"

#include <string>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/dialog_palette.h"
#include "screens/button_effect.h"
#include "screens/coin_bar.h"

using engine::Color;
using engine::Image;
using engine::Node;
using engine::SpriteKind;
using engine::Vec2;

namespace {

// Solid: the bar sits over the HUD's level plate, which must not show through it.
const Color kPill = Color::FromRgb(0x3A2413);
const Color kWhite = dialog_palette::kWhite;
const Color kAddGreen = dialog_palette::kGreen;

constexpr Vec2 kBarSize{460, 110};
// Just below the top edge, level with the HUD's top row which the screens' backdrops cover.
constexpr Vec2 kBarPosition{0, -110};
constexpr float kCoinSize = 136;
constexpr float kAddSize = 84;

Node* MakeRect(const std::string& name, Node* parent, Vec2 size, Vec2 position) {
  Node* node = Node::Create(name, parent);
  auto* rect = node->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return node;
}

Image* AddImage(Node* node, SpriteKind kind, Color color, Vec2 size, bool catchesTaps = false) {
  auto* image = node->AddComponent<Image>();
  image->sprite.kind = kind;
  image->sprite.size = size;
  image->sprite.cornerRadius = size.y / 2;
  image->color = color;
  image->raycastTarget = catchesTaps;
  return image;
}

engine::Text* AddLabel(Node* node, const std::string& text, float fontSize) {
  auto* label = node->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = kWhite;
  label->bold = true;
  label->effect = engine::Text::Effect::Shadow;
  return label;
}

void BuildAddButton(CoinBar* bar, Node* root) {
  Node* add = MakeRect("AddCoin", root, {kAddSize, kAddSize}, {kBarSize.x / 2 - kAddSize / 2 - 12, 0});
  AddImage(add, SpriteKind::Button, kAddGreen, {kAddSize, kAddSize}, true);
  AddLabel(MakeRect("Plus", add, {kAddSize, kAddSize}, {0, 4}), "+", 64);
  auto* button = add->AddComponent<engine::Button>();
  button->onClick.AddListener([target = engine::Ref<CoinBar>(bar)] {
    if (target) target->OnClickAddCoin();
  });
  add->AddComponent<ButtonEffect>();
}

}  // namespace

CoinBar* BuildCoinBar(Node* parent) {
  Node* root = Node::Create("CoinBar", parent);
  // Hidden before anything wakes: the notch offset and the balance belong to its first showing.
  root->SetActive(false);
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 1}, {0.5f, 1});
  rect->SetSizeDelta(kBarSize);
  rect->SetAnchoredPosition(kBarPosition);
  auto* bar = root->AddComponent<CoinBar>();

  Node* pill = MakeRect("Bg", root, kBarSize, {0, 0});
  AddImage(pill, SpriteKind::RoundedRect, kPill, kBarSize);

  // The icon overhangs the pill's left end; the flying coins are its copies and land on it.
  Node* coin = MakeRect("Coin", root, {kCoinSize, kCoinSize}, {-kBarSize.x / 2 + kCoinSize / 2 - 24, 0});
  AddImage(coin, SpriteKind::Coin, kWhite, {kCoinSize, kCoinSize});
  bar->coinTemplate = coin;

  const float textLeft = -kBarSize.x / 2 + kCoinSize - 24;
  const float textRight = kBarSize.x / 2 - kAddSize - 12;
  Node* amount = MakeRect("CoinText", root, {textRight - textLeft, kBarSize.y}, {(textLeft + textRight) / 2, 2});
  bar->coinText = AddLabel(amount, "0", 56);

  BuildAddButton(bar, root);
  return bar;
}
