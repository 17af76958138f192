#include "scenes/toast_template.h"

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/global_game_tip.h"

using engine::Node;
using engine::Vec2;

namespace {

// Wide enough for the longest message of the game on one line; the letters match the body text
// of the dialogs and shrink only for a message too long for the pill.
constexpr Vec2 kPillSize{1000, 130};
constexpr float kFontSize = 50;
constexpr float kTextMargin = 60;

Node* MakeStretched(const char* name, Node* parent) {
  Node* node = Node::Create(name, parent);
  auto* rect = node->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  return node;
}

Node* BuildToast(Node* parent) {
  Node* root = Node::Create("GlobalGameTip", parent);
  root->AddComponent<engine::RectTransform>()->SetSizeDelta(kPillSize);
  auto* group = root->AddComponent<engine::CanvasGroup>();
  // A message never stands between the player and the button under it.
  group->blocksRaycasts = false;
  auto* tip = root->AddComponent<GlobalGameTip>();

  auto* pill = MakeStretched("Bg", root)->AddComponent<engine::Image>();
  pill->sprite.kind = engine::SpriteKind::RoundedRect;
  pill->sprite.size = kPillSize;
  pill->sprite.cornerRadius = kPillSize.y / 2;
  pill->color = engine::Color::FromRgb(0x15151C, 0.86f);
  pill->raycastTarget = false;

  Node* line = MakeStretched("Text", root);
  line->GetComponent<engine::RectTransform>()->SetSizeDelta({-kTextMargin, 0});
  auto* text = line->AddComponent<engine::Text>();
  text->fontSize = kFontSize;
  text->shrinkToFit = true;
  text->color = engine::Color::FromRgb(0xFFFFFF);
  text->bold = true;
  tip->txtInfo = text;
  return root;
}

}  // namespace

void ToastTemplate::Register() { engine::Resources::RegisterTemplate(GlobalGameTip::kTemplatePath, &BuildToast); }
