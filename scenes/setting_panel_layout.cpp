#include "scenes/setting_panel_layout.h"

#include <string>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "scenes/dialog_palette.h"
#include "screens/button_effect.h"
#include "screens/setting_panel.h"
#include "game/game_manager.h"

using engine::Color;
using engine::Image;
using engine::Node;
using engine::RectTransform;
using engine::SpriteKind;
using engine::Text;
using engine::Vec2;

namespace {

// The dialog's palette: warm wood-toned cards, brown ink, green for "on" and "go".
const Color kDim = Color::FromRgb(0x000000, 0.6f);
const Color kCard = dialog_palette::kCard;
const Color kGmCard = Color::FromRgb(0xD9C29A);
const Color kInk = dialog_palette::kInk;
const Color kRowShade = dialog_palette::kRowShade;
const Color kTitle = dialog_palette::kWhite;
const Color kTitleOutline = dialog_palette::kWood;
const Color kSwitchOff = Color::FromRgb(0xB9A88E);
const Color kGreen = dialog_palette::kGreen;
const Color kKnob = dialog_palette::kWhite;
const Color kCloseRed = dialog_palette::kRed;
const Color kNextBlue = dialog_palette::kBlue;

constexpr Vec2 kCardSize{880, 940};
constexpr float kCardCorner = 56;
constexpr Vec2 kSwitchSize{200, 96};
constexpr float kKnobSize = 84;
constexpr float kKnobTravel = 52;  // knob offset from the switch centre
constexpr float kFirstRowY = 160;
constexpr float kRowSpacing = 160;
constexpr Vec2 kRowSize{kCardSize.x - 100, 136};

// A UI node centred on its anchor point in the parent.
Node* MakeRect(const std::string& name, Node* parent, Vec2 size, Vec2 position = {}) {
  Node* node = Node::Create(name, parent);
  auto* rect = node->AddComponent<RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return node;
}

// A UI node covering its parent.
Node* MakeStretched(const std::string& name, Node* parent) {
  Node* node = Node::Create(name, parent);
  auto* rect = node->AddComponent<RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  return node;
}

Image* AddImage(Node* node, SpriteKind kind, Color color, float cornerRadius = 0) {
  auto* image = node->AddComponent<Image>();
  image->sprite.kind = kind;
  image->sprite.size = node->GetComponent<RectTransform>()->Size();
  image->sprite.cornerRadius = cornerRadius;
  image->color = color;
  return image;
}

Text* AddLabel(Node* parent, const std::string& text, float fontSize, Color color,
               Text::Alignment alignment = Text::Alignment::MiddleCenter, const std::string& name = "Label") {
  Node* node = MakeStretched(name, parent);
  auto* label = node->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  label->bold = true;
  return label;
}

engine::Button* MakeButton(const std::string& name, Node* parent, const std::string& caption, Vec2 size, Vec2 position,
                           Color color) {
  Node* node = MakeRect(name, parent, size, position);
  AddImage(node, SpriteKind::Button, color, size.y / 2);
  Text* label = AddLabel(node, caption, size.y * 0.45f, kTitle);
  label->effect = Text::Effect::Shadow;
  auto* button = node->AddComponent<engine::Button>();
  node->AddComponent<ButtonEffect>();
  return button;
}

// A sliding switch: a grey track with its knob on the left, covered while on by a green track
// with the knob on the right (the toggle's graphic).
engine::Toggle* MakeSwitch(Node* parent, Vec2 position) {
  Node* node = MakeRect("Switch", parent, kSwitchSize, position);
  AddImage(node, SpriteKind::SwitchTrack, kSwitchOff, kSwitchSize.y / 2);
  AddImage(MakeRect("KnobOff", node, {kKnobSize, kKnobSize}, {-kKnobTravel, 0}), SpriteKind::SwitchKnob, kKnob);
  Node* on = MakeStretched("On", node);
  AddImage(on, SpriteKind::SwitchTrack, kGreen, kSwitchSize.y / 2);
  AddImage(MakeRect("KnobOn", on, {kKnobSize, kKnobSize}, {kKnobTravel, 0}), SpriteKind::SwitchKnob, kKnob);
  auto* toggle = node->AddComponent<engine::Toggle>();
  toggle->graphic = on;
  return toggle;
}

// A soft inset strip holding a caption on the left and its switch on the right.
engine::Toggle* MakeSettingRow(const std::string& name, Node* container, const std::string& caption, float y) {
  Node* row = MakeRect(name, container, kRowSize, {0, y});
  AddImage(row, SpriteKind::RoundedRect, kRowShade, kRowSize.y / 2);
  Node* content = MakeRect("Content", row, {kRowSize.x - 80, kSwitchSize.y});
  AddLabel(content, caption, 60, kInk, Text::Alignment::MiddleLeft);
  return MakeSwitch(content, {(kRowSize.x - 80 - kSwitchSize.x) / 2, 0});
}

}  // namespace

SettingPanel* SettingPanelLayout::Build(Node* parent) {
  Node* root = MakeStretched("SettingPanel", parent);
  // Hidden before anything wakes: the panel's pop-in belongs to its first real showing.
  root->SetActive(false);
  auto* panel = root->AddComponent<SettingPanel>();

  // The dimmed backdrop also keeps taps off the board behind the dialog.
  AddImage(MakeStretched("Dim", root), SpriteKind::Rect, kDim);

  Node* container = MakeRect("Container", root, kCardSize);
  AddImage(container, SpriteKind::Panel, kCard, kCardCorner);
  Text* title =
      AddLabel(MakeRect("Title", container, {kCardSize.x, 140}, {0, kCardSize.y / 2 - 120}), "SETTINGS", 88, kTitle);
  title->effect = Text::Effect::Outline;
  title->effectColor = kTitleOutline;
  panel->container = container;

  BuildToggles(*panel, container);
  // Below the switches: making a board is not a setting, but it is where a player looks for
  // what the game offers besides its levels.
  panel->btnEditor =
      MakeButton("Editor", container, "EDIT A LEVEL", {560, 120}, {0, kFirstRowY - 3 * kRowSpacing - 10}, kNextBlue);
  BuildCloseButton(*panel, container);
  BuildGmPanel(*panel, container);

  // Last child, so it lies over everything; invisible, it only catches taps.
  Node* block = MakeStretched("Block", root);
  AddImage(block, SpriteKind::Rect, Color{0, 0, 0, 0});
  block->SetActive(false);
  panel->block = block;
  return panel;
}

void SettingPanelLayout::BuildToggles(SettingPanel& panel, Node* container) {
  panel.btnMusic = MakeSettingRow("Music", container, "Music", kFirstRowY);
  panel.btnSfx = MakeSettingRow("Sound", container, "Sound", kFirstRowY - kRowSpacing);
  panel.btnVibrate = MakeSettingRow("Vibration", container, "Vibration", kFirstRowY - 2 * kRowSpacing);
}

void SettingPanelLayout::BuildCloseButton(SettingPanel& panel, Node* container) {
  // Sits on the card's top-right corner, half outside it.
  engine::Button* close =
      MakeButton("Close", container, "X", {120, 120}, {kCardSize.x / 2 - 30, kCardSize.y / 2 - 30}, kCloseRed);
  close->onClick.AddListener([target = engine::Ref<SettingPanel>(&panel)] {
    if (target) target->OnClickClose();
  });
}

// A second card hanging below the first, so a release build (which hides it) shows a compact
// dialog with nothing missing.
void SettingPanelLayout::BuildGmPanel(SettingPanel& panel, Node* container) {
  constexpr Vec2 kGmSize{kCardSize.x, 320};
  Node* gm = MakeRect("GmPanel", container, kGmSize, {0, -(kCardSize.y + kGmSize.y) / 2 - 30});
  AddImage(gm, SpriteKind::Panel, kGmCard, kCardCorner);
  // The panel's start shows it in a native-debug build only.
  gm->SetActive(false);
  panel.gmPanel = gm;

  Node* field = MakeRect("LevelInput", gm, {420, 110}, {-150, 70});
  AddImage(field, SpriteKind::RoundedRect, kKnob, 24);
  Text* placeholder = AddLabel(field, "Level 1-" + std::to_string(GameManager::LevelCount), 48,
                               Color{kInk.r, kInk.g, kInk.b, 0.45f}, Text::Alignment::MiddleCenter, "Placeholder");
  placeholder->bold = false;
  auto* input = field->AddComponent<engine::InputField>();
  input->textComponent = AddLabel(field, "", 52, kInk, Text::Alignment::MiddleCenter, "Text");
  input->placeholder = placeholder->GetNode();
  panel.lvIpt = input;

  panel.btnLvGo = MakeButton("Go", gm, "GO", {240, 110}, {230, 70}, kGreen);
  panel.btnNextLv = MakeButton("NextLevel", gm, "NEXT LEVEL", {660, 110}, {0, -75}, kNextBlue);
}
