/*
 * Builds the time-out screen as a hidden tree and returns the component that controls it. Build
 * adds the backdrop, card, clock, buttons and tap blocker in that order, because later siblings
 * lie over earlier ones. Card, ribbon, clock, message and buttons all hang directly from the root,
 * so their offsets share one coordinate system. Clicks travel back to the TimeoutPanel through
 * listeners that hold a checked reference to it.
 */
#include "scenes/timeout_panel_layout.h"

#include <string>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/dialog_palette.h"
#include "scenes/ui_factory.h"
#include "screens/button_effect.h"
#include "screens/timeout_panel.h"

using engine::Color;
using engine::Node;
using engine::SpriteKind;
using engine::Text;
using engine::Vec2;
using ui_factory::Centred;
using ui_factory::Decoration;

namespace {

// The same cream card as the other screens; a cool blue ribbon, since nothing was won.
const Color kWhite = dialog_palette::kWhite;
const Color kCard = dialog_palette::kCard;
const Color kRibbon = Color::FromRgb(0x4A6FA5);
const Color kRibbonInk = Color::FromRgb(0x24385A);
const Color kClockFace = Color::FromRgb(0x3A2413);
const Color kClockDigits = Color::FromRgb(0xFF5A4E);
const Color kInk = Color::FromRgb(0x8A6A4E);
const Color kReviveGreen = dialog_palette::kGreen;
const Color kReplayOrange = Color::FromRgb(0xF4A236);

// The card is given by its edges: 420 and -520 make a height of 940 and a centre at -50, so one
// edge can move while the other stays put. The ribbon follows the top edge, but the clock, message
// and buttons have offsets of their own and must be moved by hand.
constexpr float kCardTop = 420;
constexpr float kCardBottom = -520;
constexpr Vec2 kCardSize{880, kCardTop - kCardBottom};
constexpr Vec2 kRibbonSize{760, 160};
constexpr Vec2 kReviveSize{560, 150};
constexpr Vec2 kReplaySize{340, 120};

}  // namespace

TimeoutPanel* TimeoutPanelLayout::Build(Node* parent) {
  Node* root = ui_factory::FullRect(parent, "LosePanel");
  // Hidden before the component is added, so that the panel does not wake while its screen is
  // still being built.
  root->SetActive(false);
  auto* panel = root->AddComponent<TimeoutPanel>();
  // The dimmed backdrop also keeps taps off the board behind the screen.
  ui_factory::Dimmer(root);
  BuildCard(root);
  BuildClock(root);
  BuildReviveButton(*panel, root);
  BuildReplayButton(*panel, root);
  // Last child, so that it lies over everything.
  panel->block = engine::Ref<Node>(ui_factory::Blocker(root));
  return panel;
}

void TimeoutPanelLayout::BuildCard(Node* root) {
  Decoration(root, "Card", Centred(0, (kCardTop + kCardBottom) / 2, kCardSize), SpriteKind::Panel, kCard, 64);
  // Centred on the card's top edge, so half of its 160 height stands above the card. It is a
  // sibling added after the card, which puts it in front.
  Node* ribbon =
      Decoration(root, "Ribbon", Centred(0, kCardTop, kRibbonSize), SpriteKind::Button, kRibbon, 36)->GetNode();
  Text* title =
      ui_factory::Label(ribbon, "Title", Centred(0, 6, {kRibbonSize.x - 80, kRibbonSize.y}), "TIME'S UP!", 80, kWhite);
  title->effect = Text::Effect::Outline;
  title->effectColor = kRibbonInk;
  title->shrinkToFit = true;
}

// The countdown as it stopped, on a dark plate, and what the player can do about it.
void TimeoutPanelLayout::BuildClock(Node* root) {
  Node* plate =
      Decoration(root, "Clock", Centred(0, 190, {420, 170}), SpriteKind::RoundedRect, kClockFace, 40)->GetNode();
  // Plain text, as the screen appears once the time has run out; the label is not handed to the
  // panel.
  ui_factory::Label(plate, "Digits", Centred(0, 4, {380, 170}), "00:00", 110, kClockDigits);
  // The 60 seconds here and the "+60s" on the revive button are separate strings. Both must match
  // the time a revive really adds.
  ui_factory::Label(root, "Message", Centred(0, 10, {760, 150}),
                    "Watch a video for 60 more seconds\nwith the board as it is,\nor play the level again.", 44, kInk,
                    false);
}

void TimeoutPanelLayout::BuildReviveButton(TimeoutPanel& panel, Node* root) {
  // The caption is left empty because the badge and the label below make up the face, and the
  // click handler is empty because the listener is added afterwards.
  engine::Button* button = ui_factory::PushButton(root, "Revive Button", Centred(0, -190, kReviveSize),
                                                  SpriteKind::Button, kReviveGreen, "", {});
  Node* node = button->GetNode();
  node->AddComponent<ButtonEffect>();
  // The reference is tested at the time of the click, so a click that outlives the panel does
  // nothing.
  button->onClick.AddListener([target = engine::Ref<TimeoutPanel>(&panel)] {
    if (target) target->OnClickRevive();
  });
  // The badge spans -236 to -124 and the label -110 to 230, so they keep 14 apart and stay inside
  // the button's half width of 280.
  Decoration(node, "Badge", Centred(-180, 4, {112, 112}), SpriteKind::RewardMarker, kWhite);
  Text* label = ui_factory::Label(node, "Label", Centred(60, 8, {340, kReviveSize.y}), "+60s", 84, kWhite);
  label->effect = Text::Effect::Shadow;
}

void TimeoutPanelLayout::BuildReplayButton(TimeoutPanel& panel, Node* root) {
  // Its top edge is at -320, 55 below the revive button, and its bottom edge at -440 leaves 80 to
  // the card's edge.
  engine::Button* button = ui_factory::PushButton(root, "Replay Button", Centred(0, -380, kReplaySize),
                                                  SpriteKind::Button, kReplayOrange, "REPLAY", {});
  button->GetNode()->AddComponent<ButtonEffect>();
  button->onClick.AddListener([target = engine::Ref<TimeoutPanel>(&panel)] {
    if (target) target->OnClickReplay();
  });
}
