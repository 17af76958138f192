#include "scenes/ui_factory.h"

#include <utility>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/layers.h"

using engine::Node;

namespace ui_factory {

Node* Rect(Node* parent, const std::string& name, const Place& place) {
  Node* node = Node::Create(name, parent);
  node->SetLayer(Layers::kUi);
  auto* rect = node->AddComponent<engine::RectTransform>();
  rect->SetAnchors(place.anchor, place.anchor);
  rect->SetSizeDelta(place.size);
  rect->SetAnchoredPosition(place.position);
  return node;
}

Node* FullRect(Node* parent, const std::string& name) {
  Node* node = Node::Create(name, parent);
  node->SetLayer(Layers::kUi);
  auto* rect = node->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  return node;
}

engine::Image* Picture(Node* parent, const std::string& name, const Place& place, engine::SpriteKind kind,
                       engine::Color color, float cornerRadius) {
  auto* image = Rect(parent, name, place)->AddComponent<engine::Image>();
  image->sprite.kind = kind;
  image->sprite.size = place.size;
  image->sprite.cornerRadius = cornerRadius;
  image->color = color;
  return image;
}

engine::Image* Decoration(Node* parent, const std::string& name, const Place& place, engine::SpriteKind kind,
                          engine::Color color, float cornerRadius) {
  engine::Image* image = Picture(parent, name, place, kind, color, cornerRadius);
  image->raycastTarget = false;
  return image;
}

engine::Text* Label(Node* parent, const std::string& name, const Place& place, const std::string& text, float fontSize,
                    engine::Color color, bool bold) {
  auto* label = Rect(parent, name, place)->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  return label;
}

engine::Button* PushButton(Node* parent, const std::string& name, const Place& place, engine::SpriteKind kind,
                           engine::Color color, const std::string& caption, std::function<void()> onClick) {
  // The radius follows the height: a 340 x 120 button gets corners of 36.
  engine::Image* face = Picture(parent, name, place, kind, color, place.size.y * 0.3f);
  Node* node = face->GetNode();
  auto* button = node->AddComponent<engine::Button>();
  // An empty function is not hooked up, so a caller may pass {} and add its own listener to the
  // returned button.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  // For a 340 x 120 button the label is 299.2 wide with a font size of 50.4.
  if (!caption.empty()) {
    // A little room is left at the ends so that a long caption never touches the rounded edge.
    engine::Text* label = Label(node, "Label", {{0.5f, 0.5f}, {0, 4}, {place.size.x * 0.88f, place.size.y}}, caption,
                                place.size.y * 0.42f, {1, 1, 1, 1});
    label->effect = engine::Text::Effect::Shadow;
    label->shrinkToFit = true;
  }
  return button;
}

engine::Image* Dimmer(Node* parent) {
  Node* node = FullRect(parent, "Dim");
  auto* image = node->AddComponent<engine::Image>();
  image->sprite.kind = engine::SpriteKind::Rect;
  image->color = {0.05f, 0.07f, 0.12f, 0.62f};
  return image;
}

engine::Node* Blocker(Node* parent) {
  Node* node = FullRect(parent, "Block");
  auto* image = node->AddComponent<engine::Image>();
  image->sprite.kind = engine::SpriteKind::Rect;
  // Fully transparent, but raycastTarget is not cleared as in Decoration, so the image still
  // catches taps.
  image->color = {0, 0, 0, 0};
  node->SetActive(false);
  return node;
}

}  // namespace ui_factory
