#include "tools/gallery/gallery_ui.h"

#include <string>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace gallery {
namespace {
using namespace engine;

const Color kInk = Color::FromRgb(0x5a3a22);
const Color kWhite{1, 1, 1, 1};

// Both anchors are the same point of the parent, so `size` is the node's own size and `position`
// its offset from that point. An anchor y of 1 is the parent's top edge, which is why offsets from
// there are negative.
Node* UiNode(const std::string& name, Node* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  Node* n = Node::Create(name, parent);
  auto* rt = n->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return n;
}

Image* AddImage(Node* n, SpriteKind kind, Color color = kWhite, float cornerRadius = 0) {
  auto* image = n->AddComponent<Image>();
  image->sprite.kind = kind;
  image->sprite.cornerRadius = cornerRadius;
  image->color = color;
  return image;
}

Text* AddLabel(Node* n, const std::string& text, float size, Color color, bool bold = true,
               Text::Alignment alignment = Text::Alignment::MiddleCenter) {
  auto* label = n->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->bold = bold;
  label->alignment = alignment;
  return label;
}

Node* IconButton(Node* parent, const std::string& name, Vec2 anchor, Vec2 at, SpriteKind icon, Color face,
                 float size = 140) {
  Node* b = UiNode(name, parent, anchor, at, {size, size});
  AddImage(b, SpriteKind::Button, face, size * 0.27f);
  b->AddComponent<Button>();
  AddImage(UiNode("Icon", b, {0.5f, 0.5f}, {0, size * 0.05f}, {size * 0.64f, size * 0.64f}), icon);
  return b;
}

void Hud(Node* canvas) {
  const Vec2 top{0.5f, 1.0f};
  Node* coins = UiNode("CoinBar", canvas, top, {-250, -110}, {380, 100});
  // Radius 50 is half the bar's height of 100, which makes the ends full half circles.
  AddImage(coins, SpriteKind::BarTrack, kWhite, 50);
  // At 116 the coin is larger than the bar is high, so it stands out above and below it.
  AddImage(UiNode("Coin", coins, {0, 0.5f}, {40, 0}, {116, 116}), SpriteKind::Coin);
  Text* amount = AddLabel(UiNode("Amount", coins, {0.5f, 0.5f}, {30, 0}, {260, 90}), "12,450", 56, kWhite);
  amount->effect = Text::Effect::Shadow;
  Text* level = AddLabel(UiNode("Level", canvas, top, {190, -110}, {360, 110}), "LEVEL 7", 72, kWhite);
  level->effect = Text::Effect::Outline;
  level->effectColor = Color::FromRgb(0x2f6f9c);
  IconButton(canvas, "Settings Button", top, {445, -110}, SpriteKind::Gear, Color::FromRgb(0x4aa3e8));
  IconButton(canvas, "Restart Button", top, {445, -262}, SpriteKind::RestartIcon, Color::FromRgb(0xff9f2e), 120);
}

// The badge is a child of the button and anchored to its top right corner, so it follows the
// button wherever `at` puts it.
void ToolButton(Node* parent, const std::string& name, Vec2 at, SpriteKind icon, int count) {
  Node* b = IconButton(parent, name, {0.5f, 1}, at, icon, Color::FromRgb(0xfff3dc), 120);
  Node* badge = UiNode("Count", b, {1, 1}, {-8, -8}, {56, 56});
  AddImage(badge, SpriteKind::Circle, Color::FromRgb(0xe8453c));
  AddLabel(badge, std::to_string(count), 36, kWhite);
}

// The switch has two complete looks: the grey track with its knob on the left, and over it the
// node "On" of the same size, green with its knob on the right.
void Switch(Node* parent, Vec2 at) {
  Node* row = UiNode("Sound", parent, {0.5f, 0.5f}, at, {700, 110});
  AddLabel(UiNode("Label", row, {0, 0.5f}, {200, 0}, {400, 100}), "Sound", 54, kInk, true, Text::Alignment::MiddleLeft);
  Node* sw = UiNode("Toggle", row, {1, 0.5f}, {-90, 0}, {180, 90});
  AddImage(sw, SpriteKind::SwitchTrack, Color::FromRgb(0xb9b1a6));
  AddImage(UiNode("Knob", sw, {0, 0.5f}, {45, 0}, {80, 80}), SpriteKind::SwitchKnob);
  Node* on = UiNode("On", sw, {0.5f, 0.5f}, {0, 0}, {180, 90});
  AddImage(on, SpriteKind::SwitchTrack, Color::FromRgb(0x53c45e));
  AddImage(UiNode("Knob", on, {1, 0.5f}, {-45, 0}, {80, 80}), SpriteKind::SwitchKnob);
  auto* toggle = sw->AddComponent<Toggle>();
  // The green track and its knob both hang from this one node, so the toggle needs a single
  // graphic for the whole "on" look.
  toggle->graphic = on;
}

// The fill is 12 units smaller than the track both ways, which leaves a rim of 6 all round. Each
// radius is half its own height, 28 and 22.
void Bar(Node* parent, Vec2 at, float fill) {
  Node* track = UiNode("Progress", parent, {0.5f, 0.5f}, at, {700, 56});
  AddImage(track, SpriteKind::BarTrack, kWhite, 28);
  Node* fillNode = UiNode("Fill", track, {0.5f, 0.5f}, {0, 0}, {688, 44});
  Image* bar = AddImage(fillNode, SpriteKind::BarFill, Color::FromRgb(0xffb22e), 22);
  bar->type = Image::Type::Filled;
  bar->SetFillAmount(fill);
  // The cast cuts the fraction off instead of rounding, so a fill of 0.756 reads 75%.
  Text* percent = AddLabel(UiNode("Percent", track, {0.5f, 0.5f}, {0, 0}, {200, 56}),
                           std::to_string(static_cast<int>(fill * 100)) + "%", 38, kWhite);
  percent->effect = Text::Effect::Outline;
  percent->effectColor = Color::FromRgb(0x7a4a12, 0.8f);
}

void Dialog(Node* canvas) {
  Node* panel = UiNode("Panel", canvas, {0.5f, 0}, {0, 280}, {860, 470});
  AddImage(panel, SpriteKind::Panel, Color::FromRgb(0xfff6e6), 56);
  Node* ribbon = UiNode("Ribbon", panel, {0.5f, 1}, {0, -10}, {560, 120});
  AddImage(ribbon, SpriteKind::Button, Color::FromRgb(0xe8604c), 60);
  Text* title = AddLabel(ribbon, "Well done!", 64, kWhite);
  title->effect = Text::Effect::Shadow;
  for (int i = -1; i <= 1; ++i) {
    const Vec2 at{i * 120.0f, i == 0 ? -140.0f : -130.0f};
    if (i == 0)
      AddImage(UiNode("Glow", panel, {0.5f, 1}, at, {230, 230}), SpriteKind::Glow, Color::FromRgb(0xffe070, 0.8f));
    AddImage(UiNode("Star", panel, {0.5f, 1}, at, {110, 110}), SpriteKind::Star);
  }
  Switch(panel, {0, 20});
  Bar(panel, {0, -75}, 0.65f);
  Node* next = UiNode("Next", panel, {0.5f, 0}, {0, 70}, {380, 120});
  AddImage(next, SpriteKind::Button, Color::FromRgb(0x4cc35a), 60);
  next->AddComponent<Button>();
  Text* label = AddLabel(UiNode("Label", next, {0.5f, 0.5f}, {0, 6}, {360, 100}), "Next", 60, kWhite);
  label->effect = Text::Effect::Shadow;
  label->effectColor = Color::FromRgb(0x1f7a2c, 0.8f);
}

}  // namespace

void GalleryUi::Build() {
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<Canvas>();
  Hud(canvas);
  // The tool buttons share the restart button's row at y -262. They are 120 wide and 140 apart,
  // which leaves a gap of 20.
  ToolButton(canvas, "Screw", {-445, -262}, SpriteKind::ScrewIcon, 3);
  ToolButton(canvas, "Bomb", {-305, -262}, SpriteKind::BombIcon, 2);
  Dialog(canvas);
}

}  // namespace gallery
