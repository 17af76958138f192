#include "screens/daily_rewards_panel.h"

#include <string>
#include <utility>

#include "data/game_data.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/wall_clock.h"
#include "engine/store/preference_batch.h"
#include "engine/store/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "platform/sdk_util.h"
#include "platform/stats_params.h"
#include "screens/coin_bar.h"
#include "screens/global_game_tip.h"

using engine::Ease;
using engine::Node;
using engine::Tweens;

namespace {

constexpr float kPopDuration = 0.35f;
constexpr float kPopInDelay = 0.1f;
constexpr float kMarkDuration = 0.5f;
constexpr float kCloseDelay = 0.3f;
constexpr float kCloseDuration = 0.4f;
const engine::Color kTodayColor{0, 1, 0, 1};

Node* NodeOf(const engine::Ref<engine::Button>& button) { return button ? button->GetNode() : nullptr; }

void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

void SetScale(Node* node, float scale) {
  if (node) node->SetLocalScale({scale, scale, scale});
}

// A null target would reach every tween that has none.
void KillTweensOf(const engine::Object* target) {
  if (target) Tweens::Kill(target);
}

Node* MarkOf(Node* item) { return item ? item->FindChild("Claimed") : nullptr; }

Node* MarkPicture(Node* mark) { return mark && mark->ChildCount() > 0 ? mark->GetChild(0) : nullptr; }

void ShowCoinBar(bool shown) {
  GameManager* gm = GameManager::instance.Get();
  if (gm && gm->coinBar) gm->coinBar->GetNode()->SetActive(shown);
}

}  // namespace

int DailyRewardsPanel::TodayDayOfMonth() {
  return static_cast<int>(static_cast<unsigned>(engine::WallClock::Today().day()));
}

bool DailyRewardsPanel::TodayIsClaimed() {
  // No day of the month is 0, so a store without a claim reads as not claimed.
  return engine::Prefs::GetInt(kClaimDayKey, 0) == TodayDayOfMonth();
}

// The level start shows the screen at most once per load of the game scene, but every showing
// gets the full opening, so a second one never finds the dialog shrunk away.
void DailyRewardsPanel::OnEnable() { Opening(); }

// A pop-out still running when something else hides the screen (the win sequence closes every
// screen) must not call Close later and hide the coin bar that another screen is showing.
void DailyRewardsPanel::OnDisable() { KillTweens(); }

void DailyRewardsPanel::Opening() {
  KillTweens();
  claimed_ = false;
  ShowCoinBar(true);
  Init();
  SetShown(block, true);
  SetScale(NodeOf(btnClaim), 0);
  SetScale(NodeOf(btnClaim2), 0);
  SetScale(container, 0);
  Tweens::Scale(container.Get(), 1.0f, kPopDuration)
      .SetDelay(kPopInDelay)
      .SetEase(Ease::OutBack)
      .SetUpdate(true)
      .OnComplete([self = engine::Ref<DailyRewardsPanel>(this)] {
        if (self) self->PopInButtons();
      });
}

void DailyRewardsPanel::PopInButtons() {
  SetShown(block, false);
  ScaleButtons(1.0f, Ease::OutBack);
}

void DailyRewardsPanel::Init() {
  claimDay = engine::Prefs::GetInt(kDailyKey, 0);
  if (claimDay < 0 || claimDay >= kDays) {
    // Only a damaged store holds this; the cycle starts again rather than reading past the table.
    engine::Log::Warning("Daily reward: stored day " + std::to_string(claimDay) +
                         " is out of range; starting at day 1");
    claimDay = 0;
  }
  for (int i = 0; i < kDays; ++i) ShowDay(i, Item(i));
}

void DailyRewardsPanel::ShowDay(int index, Node* item) {
  if (!item) return;
  if (Node* amount = item->FindChild("TextV"))
    if (auto* label = amount->GetComponent<engine::Text>()) label->text = "+" + std::to_string(_coins[index]);
  SetShown(MarkOf(item), index < claimDay);
  Highlight(item, index == claimDay);
  if (index != claimDay || item->ChildCount() == 0) return;
  if (auto* caption = item->GetChild(0)->GetComponent<engine::Text>()) {
    caption->color = kTodayColor;
    caption->text = "TODAY";
  }
}

void DailyRewardsPanel::Highlight(Node* item, bool today) {
  if (auto* frame = item->GetComponent<engine::Image>()) frame->SetEnabled(today);
  SetShown(item->FindChild("Today"), today);
}

void DailyRewardsPanel::OnClickClaim() {
  if (claimed_) return;
  PayClaim(claimDay, _coins[claimDay], "DailyReward");
  Claimed();
}

void DailyRewardsPanel::PayClaim(int day, int amount, const char* type) {
  // A late video reward may come after the day was claimed another way: it was paid once.
  if (TodayIsClaimed()) return;
  engine::PreferenceBatch claim;
  GameData::CoinCount += amount;
  AdvanceCycle(day);
  EmitCoinsGot(amount, type);
}

void DailyRewardsPanel::OnClickClaim2() {
  if (claimed_) return;
  StatsParams evt;
  evt.Add("AdsType", kVideoPlacement);
  evt.Add("Level_ID", static_cast<int>(GameData::CurrLevent));
  evt.Add("IsNew", GameData::IsNewUser);
  SDKUtil::Instance()->SendStatsEvt("Ads_Click", evt);
  SetShown(block, true);
  // The screen may be gone (a scene reload) by the time the video pays out: the payment holds
  // only the day and its amount.
  SDKUtil::Instance()->ShowVideo(
      kVideoPlacement,
      [self = engine::Ref<DailyRewardsPanel>(this)](bool rewarded) {
        if (self) self->OnVideoFinished(rewarded);
      },
      [day = claimDay, amount = 2 * _coins[claimDay]] { PayClaim(day, amount, "AdDailyReward"); });
}

void DailyRewardsPanel::OnVideoFinished(bool rewarded) {
  // A reward that comes late, after the gift was taken another way: the dialog is closing and
  // keeps its overlay up.
  if (claimed_) return;
  SetShown(block, false);
  if (!rewarded) {
    GlobalGameTip::ShowVideoNotReady();
    return;
  }
  Claimed();
}

void DailyRewardsPanel::EmitCoinsGot(int amount, const char* type) {
  StatsParams evt;
  evt.Add("ItemType", "Gold");
  evt.Add("Level_ID", static_cast<int>(GameData::CurrLevent));
  evt.Add("ItemNum", amount);
  evt.Add("Type", type);
  evt.Add("ItemAll", static_cast<int>(GameData::CoinCount));
  SDKUtil::Instance()->SendStatsEvt("Item_Get", evt);
}

void DailyRewardsPanel::Claimed() {
  claimed_ = true;
  // Up until the screen is hidden: the gift is taken, nothing else may be tapped.
  SetShown(block, true);
  Node* mark = MarkOf(Item(claimDay));
  GameManager* gm = GameManager::instance.Get();
  if (mark && gm && gm->coinBar) gm->coinBar->FlyCoin(mark->Position());
  PlayMarkThenClose(mark);
  ScaleButtons(0.0f, Ease::InBack);
}

// The mark pops in, the dialog waits a moment and shrinks away, then the screen closes.
void DailyRewardsPanel::PlayMarkThenClose(Node* mark) {
  SetShown(mark, true);
  Node* picture = MarkPicture(mark);
  SetScale(picture, 0);
  auto shrink = [self = engine::Ref<DailyRewardsPanel>(this)] {
    if (!self) return;
    Tweens::Scale(self->container.Get(), 0.0f, kCloseDuration)
        .SetDelay(kCloseDelay)
        .SetEase(Ease::InBack)
        .SetUpdate(true)
        .OnComplete([self] {
          if (self) self->Close();
        });
  };
  if (!picture) {
    shrink();
    return;
  }
  Tweens::Scale(picture, 1.0f, kMarkDuration).SetEase(Ease::OutBack).SetUpdate(true).OnComplete(shrink);
}

void DailyRewardsPanel::AdvanceCycle(int day) {
  engine::Prefs::SetInt(kDailyKey, (day + 1) % kDays);
  engine::Prefs::SetInt(kClaimDayKey, TodayDayOfMonth());
  engine::Prefs::Save();
}

void DailyRewardsPanel::ScaleButtons(float end, Ease::Kind ease) {
  for (Node* button : {NodeOf(btnClaim), NodeOf(btnClaim2)})
    if (button) Tweens::Scale(button, end, kPopDuration).SetEase(ease).SetUpdate(true);
}

void DailyRewardsPanel::Close() {
  ShowCoinBar(false);
  SetShown(block, true);
  GetNode()->SetActive(false);
}

void DailyRewardsPanel::KillTweens() {
  KillTweensOf(container.Get());
  KillTweensOf(NodeOf(btnClaim));
  KillTweensOf(NodeOf(btnClaim2));
  for (int i = 0; i < kDays; ++i) KillTweensOf(MarkPicture(MarkOf(Item(i))));
}

Node* DailyRewardsPanel::Item(int index) const {
  return index < static_cast<int>(dayitems.size()) ? dayitems[index].Get() : nullptr;
}
