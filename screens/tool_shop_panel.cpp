#include "screens/tool_shop_panel.h"

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/store/preference_batch.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/game_manager.h"
#include "platform/sdk_util.h"
#include "platform/stats_params.h"
#include "screens/coin_bar.h"
#include "screens/global_game_tip.h"

namespace {

void Emit(const char* eventName, const StatsParams& params) { SDKUtil::Instance()->SendStatsEvt(eventName, params); }

StatsParams ItemParams(const char* itemType, int itemNum, const char* type, int itemAll) {
  StatsParams params;
  params.Add("ItemType", itemType);
  params.Add("Level_ID", static_cast<int>(GameData::CurrLevent));
  params.Add("ItemNum", itemNum);
  params.Add("Type", type);
  params.Add("ItemAll", itemAll);
  return params;
}

}  // namespace

void ToolShopPanel::OnEnable() {
  ShowCoinBar(true);
  PopIn();
  // Decided once per showing: the shop never earns or spends coins while it stays open.
  if (btnCoin) btnCoin->interactable = GameData::CoinCount >= kCoinPrice;
}

void ToolShopPanel::PopIn() {
  block->SetActive(true);
  // A pop-out left running by a showing that was cut short would hide the shop just opened.
  engine::Tweens::Kill(container.Get());
  container->SetLocalScale({0, 0, 0});
  engine::Tweens::Scale(container.Get(), 1.0f, kPopInDuration)
      .SetEase(engine::Ease::OutBack)
      .SetDelay(kPopInDelay)
      .SetUpdate(true)
      .OnComplete([block = block] {
        if (block) block->SetActive(false);
      });
}

void ToolShopPanel::ShowCoinBar(bool shown) const {
  GameManager* gm = GameManager::instance.Get();
  if (gm && gm->coinBar) gm->coinBar->GetNode()->SetActive(shown);
}

void ToolShopPanel::OnClickClose() {
  ShowCoinBar(false);
  block->SetActive(true);
  // A pop-in still running stops where it stands, and the pop-out starts from that scale.
  engine::Tweens::Kill(container.Get());
  engine::Tweens::Scale(container.Get(), 0.0f, kPopOutDuration)
      .SetEase(engine::Ease::InBack)
      .SetUpdate(true)
      .OnComplete([self = engine::Ref<ToolShopPanel>(this)] {
        if (self) self->GetNode()->SetActive(false);
      });
}

void ToolShopPanel::OnClickCoin() {
  if (GameData::CoinCount < kCoinPrice) return;
  {
    // The price and the tools are one save: never coins taken without the tools given.
    engine::PreferenceBatch purchase;
    GameData::CoinCount -= kCoinPrice;
    GameData::LevelUseCoin += kCoinPrice;
    offer_.count += kCoinAmount;
  }
  if (GameManager* gm = GameManager::instance.Get(); gm && gm->coinBar) gm->coinBar->UpdateCoin(0, false);
  Arm();
  OnClickClose();
  ReportCoinPurchase();
}

void ToolShopPanel::ReportCoinPurchase() const {
  Emit("Item_Use", ItemParams("Gold", kCoinPrice, offer_.buyType, GameData::CoinCount));
  ReportItemGet(offer_, kCoinAmount, "CoinLevel");
}

void ToolShopPanel::OnClickFree() {
  StatsParams click;
  click.Add("AdsType", offer_.adPos);
  click.Add("Level_ID", static_cast<int>(GameData::CurrLevent));
  click.Add("IsNew", GameData::IsNewUser);
  Emit("Ads_Click", click);

  block->SetActive(true);
  // The ad service may answer after this scene has been replaced: the offer is static data, so
  // a watched video is paid even when the shop is no longer there to close.
  const ToolShopOffer* offer = &offer_;
  SDKUtil::Instance()->ShowVideo(
      offer->adPos,
      [self = engine::Ref<ToolShopPanel>(this)](bool rewarded) {
        if (self) self->OnVideoClosed(rewarded);
      },
      [offer] { PayVideo(*offer); });
}

void ToolShopPanel::OnVideoClosed(bool rewarded) {
  block->SetActive(false);
  if (!rewarded) {
    GlobalGameTip::ShowVideoNotReady();
    return;
  }
  Arm();
  OnClickClose();
}

void ToolShopPanel::Arm() const {
  if (GameManager* gm = GameManager::instance.Get()) (gm->*offer_.onBought)();
}

// Without the shop there is nothing to arm: the tool waits in stock, and the counts on screen, if
// a level shows them, follow at once.
void ToolShopPanel::PayVideo(const ToolShopOffer& offer) {
  offer.count += kVideoAmount;
  if (GameManager* gm = GameManager::instance.Get()) gm->UpdateToolText();
  ReportItemGet(offer, kVideoAmount, "AdLevel");
}

void ToolShopPanel::ReportItemGet(const ToolShopOffer& offer, int amount, const char* type) {
  Emit("Item_Get", ItemParams(offer.itemType, amount, type, offer.count));
}
