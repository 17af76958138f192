/*
 * Assembles a simple dialog in steps: Make creates the hidden tree, then SetMessage and AddButton
 * look up its parts by name and add to them. The names "Panel", "Message" and "Buttons" are the
 * sole link between the three functions, so a change to one has to be made wherever it is used.
 * The dialog passed to the later calls must come from Make, since they rely on finding its panel
 * and button row.
 */
#include "scenes/placeholder_dialog.h"

#include <utility>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/ui_factory.h"

using engine::Node;

namespace placeholder_dialog {
namespace {
constexpr engine::Vec2 kPanelSize{880, 1040};
constexpr float kButtonWidth = 340;
constexpr float kButtonGap = 40;
}  // namespace

Node* Make(Node* parent, const std::string& name, const std::string& title) {
  Node* dialog = ui_factory::FullRect(parent, name);
  ui_factory::Dimmer(dialog);
  Node* panel = ui_factory::Picture(dialog, "Panel", {{0.5f, 0.5f}, {0, 0}, kPanelSize}, engine::SpriteKind::RoundedRect,
                                    engine::Color::FromRgb(0xfff3dc), 56)
                    ->GetNode();
  ui_factory::Label(panel, "Title", {{0.5f, 1}, {0, -110}, {800, 120}}, title, 76, engine::Color::FromRgb(0x7a4a26));
  // Starts empty and holds nothing but buttons: AddButton takes the child count as the number of
  // buttons and repositions each child.
  ui_factory::FullRect(panel, "Buttons");
  dialog->SetActive(false);
  return dialog;
}

void SetMessage(Node* dialog, const std::string& message) {
  Node* panel = dialog->FindChild("Panel");
  Node* node = panel->FindChild("Message");
  // The first call creates the label and later calls reuse it, so a new message replaces the old
  // one.
  engine::Text* label = node ? node->GetComponent<engine::Text>()
                             : ui_factory::Label(panel, "Message", {{0.5f, 0.5f}, {0, 60}, {760, 420}}, "", 50,
                                                 engine::Color::FromRgb(0x8a6a4e), false);
  label->text = message;
}

void AddButton(Node* dialog, const std::string& caption, engine::Color color, std::function<void()> onClick) {
  Node* row = dialog->FindChild("Panel/Buttons");
  ui_factory::PushButton(row, caption, {{0.5f, 0}, {0, 120}, {kButtonWidth, 130}}, engine::SpriteKind::RoundedRect, color,
                         caption, std::move(onClick));
  // Lay the row out again, centred, so one button sits in the middle and two share the width.
  const int count = row->ChildCount();
  // One button gives a span of 340 and x = 0; two give 720 and x = -190 and 190. Three would need
  // 1100, more than the panel's width of 880.
  const float span = count * kButtonWidth + (count - 1) * kButtonGap;
  for (int i = 0; i < count; ++i) {
    const float x = -span / 2 + kButtonWidth / 2 + i * (kButtonWidth + kButtonGap);
    row->GetChild(i)->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, 120});
  }
}

}  // namespace placeholder_dialog
