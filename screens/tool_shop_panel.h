#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class GameManager;
class PrefInt;

// Everything in which one tool's shop differs from the other's: which count it raises, how it
// tells the level controller, and the names it reports under.
struct ToolShopOffer {
  PrefInt& count;                   // the persisted stock of the tool
  void (GameManager::*onBought)();  // arms the tool on the level controller
  const char* buyType;              // "Type" of the coin purchase's "Item_Use"
  const char* itemType;             // "ItemType" of the "Item_Get" events
  const char* adPos;                // video placement, also the "AdsType" of "Ads_Click"
};

// A tool shop: a small dialog over the board that sells three of its tool for coins or one for a
// rewarded video, then closes and has the level controller arm the tool at once. The level
// controller shows it by activating its node (which pauses the game); it closes itself.
class ToolShopPanel : public engine::Component {
 public:
  static constexpr int kCoinPrice = 2000;
  static constexpr int kCoinAmount = 3;
  static constexpr int kVideoAmount = 1;
  static constexpr float kPopInDuration = 0.35f;
  static constexpr float kPopInDelay = 0.02f;
  static constexpr float kPopOutDuration = 0.25f;

  // Wired by the scene layout.
  engine::Ref<engine::Node> container;  // the dialog box; its scale pops in and out
  engine::Ref<engine::Node> block;      // swallows taps while the dialog moves or a video is asked for
  engine::Ref<engine::Button> btnCoin;  // interactable only when the player can pay

  const ToolShopOffer& Offer() const { return offer_; }

  void OnEnable() override;

  void OnClickClose();
  void OnClickCoin();
  void OnClickFree();
  // The answer to OnClickFree's video request.
  void OnVideoClosed(bool rewarded);

 protected:
  explicit ToolShopPanel(const ToolShopOffer& offer) : offer_(offer) {}

 private:
  void PopIn();
  void ShowCoinBar(bool shown) const;
  void ReportCoinPurchase() const;
  // Has the level controller arm the tool just added.
  void Arm() const;
  // Adds one tool for a watched video; needs no shop, since the video may pay after it is gone.
  static void PayVideo(const ToolShopOffer& offer);
  static void ReportItemGet(const ToolShopOffer& offer, int amount, const char* type);

  const ToolShopOffer& offer_;
};
