#pragma once
#include <string>

#include "engine/render/sprite.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
class BombShopPanel;
class ScrewShopPanel;
class ToolShopPanel;

// Builds the two tool shops under `parent` (a full-screen UI node on the 1080 x 1920 reference
// canvas) and wires every field of their panels. Both dialogs share one look: a card with the
// tool's picture, an offer of three for coins and one for a video, and a close control. Each
// starts hidden; the level controller shows it by activating the returned panel's node.
class ToolShopLayout {
 public:
  static ScrewShopPanel* BuildScrewShop(engine::Node* parent);
  static BombShopPanel* BuildBombShop(engine::Node* parent);

 private:
  // What the two dialogs show differently.
  struct Look {
    std::string title;
    std::string blurb;
    engine::SpriteKind icon;
  };

  static void Build(ToolShopPanel& panel, engine::Node* root, const Look& look);
  static void BuildHero(engine::Node* container, const Look& look);
  static void BuildCoinOffer(ToolShopPanel& panel, engine::Node* container, const Look& look);
  static void BuildVideoOffer(ToolShopPanel& panel, engine::Node* container, const Look& look);
  static void BuildCloseButton(ToolShopPanel& panel, engine::Node* container);
  // A strip with the tool's icon and its amount on the left and the way to pay on the right.
  static engine::Button* OfferRow(engine::Node* container, const std::string& name, float y, const Look& look,
                                  int amount, engine::SpriteKind payIcon, const std::string& payText,
                                  engine::Color payColor);
};
