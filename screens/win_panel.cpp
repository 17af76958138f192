#include "screens/win_panel.h"

#include <string>

#include "data/game_data.h"
#include "data/util.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/store/preference_batch.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/game_manager.h"
#include "platform/level_report.h"
#include "platform/sdk_util.h"
#include "platform/stats_params.h"
#include "screens/coin_bar.h"
#include "screens/global_game_tip.h"

namespace {

constexpr int kGameScene = 1;

void Emit(const std::string& name, const StatsParams& params) { SDKUtil::Instance()->SendStatsEvt(name, params); }

// "Item_Get" for coins just added to the balance.
void EmitGoldGet(int amount, const char* reason) {
  StatsParams p;
  p.Add("ItemType", "Gold");
  p.Add("Level_ID", static_cast<int>(GameData::CurrLevent));
  p.Add("ItemNum", amount);
  p.Add("Type", reason);
  p.Add("ItemAll", static_cast<int>(GameData::CoinCount));
  Emit("Item_Get", p);
}

void MoveDown(engine::Node* node, float amount) {
  auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  const engine::Vec2 at = rect->AnchoredPosition();
  rect->SetAnchoredPosition({at.x, at.y - amount});
}

}  // namespace

void WinPanel::Awake() { LowerButtonsOnShortScreen(); }

void WinPanel::LowerButtonsOnShortScreen() {
  if (Util::HaveNotch()) return;
  MoveDown(btnNext.Get(), kNextDrop);
  MoveDown(btnCoin.Get(), kCoinDrop);
}

void WinPanel::OnEnable() {
  // Once the video has paid the screen is leaving and must keep taps off its buttons.
  block->SetActive(leaving_);
  // The tutorial flag, the award and the advance are one save: a win is kept whole or not at all,
  // so a replay can never pay the same level twice.
  engine::PreferenceBatch win;
  if (!recorded_) {
    CompleteTutorial();
    ReportLevelEnd();
  }
  ShowCoinBar();
  PresentButtons();
  // A second showing of the same win pays nothing and moves the level no further.
  if (!recorded_) RecordWin();
  recorded_ = true;
}

void WinPanel::CompleteTutorial() {
  if (GameData::CurrLevent != 1 || GameData::Guide) return;
  GameData::Guide = true;
  StatsParams p;
  p.Add("guide_id", 1);
  Emit("Guide_Done", p);
}

// Taken before the counters are cleared, so that it describes the attempt just won.
void WinPanel::ReportLevelEnd() {
  const float leftTime = GameManager::instance ? GameManager::instance->targetTime : 0.0f;
  Emit("Level_End", LevelReport::Build("Win", leftTime, 0));
}

// The bar reloads the balance as it becomes visible: shown before the award, it counts up from
// the old balance to the new one.
void WinPanel::ShowCoinBar() {
  if (CoinBar* bar = Bar()) bar->GetNode()->SetActive(true);
}

void WinPanel::RecordWin() {
  PayWin();
  RequestAds();
  AdvanceLevel();
}

void WinPanel::PayWin() {
  GameData::CoinCount += kWinCoins;
  if (CoinBar* bar = Bar(); bar && winCoin) bar->FlyCoin(winCoin->Position());
  EmitGoldGet(kWinCoins, "LevelWin");
}

// The first level is the tutorial: its win is not interrupted by an ad.
void WinPanel::RequestAds() {
  if (GameData::CurrLevent < kFirstAdLevel) return;
  SDKUtil::Instance()->ShowInterstitial(kInterstitialPlacement);
  SDKUtil::Instance()->ShowBanner();
}

void WinPanel::AdvanceLevel() {
  GameData::CurrLevent = GameData::CurrLevent + 1;
  GameData::LevelEnterCount = 0;
  GameData::LevelReviveTimes = 0;
  GameData::LevelUseScrewToolTimes = 0;
  GameData::LevelUseBombToolTimes = 0;
  GameData::LevelUnlockHoles = 0;
  GameData::LevelUseCoin = 0;
  GameData::LevelDuring = 0;
  GameData::LevelEntered = false;
  GameData::LevelPlayWay = Enums::LevelPlayWay::Normal;
}

void WinPanel::PresentButtons() {
  PopIn(btnNext.Get(), false);
  PopIn(btnCoin.Get(), true);
}

void WinPanel::PopIn(engine::Node* button, bool pulseAfter) {
  if (!button) return;
  // A pulse or pop left from an earlier showing would fight the new entrance.
  engine::Tweens::Kill(button);
  button->SetLocalScale({0, 0, 0});
  engine::Tween pop = engine::Tweens::Scale(button, 1.0f, kPopDuration)
                          .SetEase(engine::Ease::OutBack)
                          .SetDelay(kPopDelay)
                          .SetUpdate(true);
  if (pulseAfter)
    pop.OnComplete([self = engine::Ref<WinPanel>(this)] {
      if (self) self->StartIdlePulse();
    });
}

// On game time, unlike every other animation here: it moves only while the game runs.
void WinPanel::StartIdlePulse() {
  engine::Tweens::Scale(btnCoin.Get(), kPulseScale, kPulseDuration)
      .SetEase(engine::Ease::Linear)
      .SetLoops(engine::Playable::kEndless, engine::LoopType::Yoyo);
}

void WinPanel::OnClickNext() { Next(); }

void WinPanel::Next() {
  if (CoinBar* bar = Bar()) bar->GetNode()->SetActive(false);
  engine::Engine::Current().LoadScene(kGameScene);
}

void WinPanel::OnClickCoin() {
  StatsParams p;
  p.Add("AdsType", kVideoPlacement);
  p.Add("Level_ID", static_cast<int>(GameData::CurrLevent));
  p.Add("IsNew", GameData::IsNewUser);
  Emit("Ads_Click", p);
  block->SetActive(true);
  SDKUtil::Instance()->ShowVideo(
      kVideoPlacement,
      [self = engine::Ref<WinPanel>(this)](bool rewarded) {
        if (self) self->OnVideoClosed(rewarded);
      },
      [] {
        GameData::CoinCount += kVideoCoins;
        EmitGoldGet(kVideoCoins, kVideoPlacement);
      });
}

void WinPanel::OnVideoClosed(bool rewarded) {
  if (!rewarded) {
    block->SetActive(false);
    GlobalGameTip::ShowVideoNotReady();
    return;
  }
  // The coins are already paid. The overlay stays up: a tap on the shrinking buttons would ask
  // for a second paid video or start the next level twice.
  block->SetActive(true);
  leaving_ = true;
  engine::Node* coin = btnCoin ? btnCoin->FindChild("Coin") : nullptr;
  if (CoinBar* bar = Bar(); bar && coin) bar->FlyCoin(coin->Position());
  LeaveAfterReward();
}

void WinPanel::LeaveAfterReward() {
  // Both buttons may still be popping in; their entrance must not undo the exit.
  engine::Tweens::Kill(btnNext.Get());
  engine::Tweens::Scale(btnNext.Get(), 0.0f, kPopDuration).SetEase(engine::Ease::InBack).SetUpdate(true);
  engine::Tweens::Kill(btnCoin.Get());
  engine::Tweens::Scale(btnCoin.Get(), 0.0f, kPopDuration)
      .SetEase(engine::Ease::InBack)
      .SetUpdate(true)
      .OnComplete([self = engine::Ref<WinPanel>(this)] {
        if (!self) return;
        // Already at zero: a pause before moving on, on the same clock.
        engine::Tweens::Scale(self->btnCoin.Get(), 0.0f, kLeavePause).SetUpdate(true).OnComplete([self] {
          if (self) self->Next();
        });
      });
}

CoinBar* WinPanel::Bar() const { return GameManager::instance ? GameManager::instance->coinBar.Get() : nullptr; }
