/*
 * Reports the expired level and handles the two ways out of it. OnEnable takes the plank count
 * once and the later reports reuse it, while the time left is read afresh from the game manager
 * for each report. Replay reports the failure and reloads the scene; Revive raises the overlay and
 * waits for the video, whose answer OnReviveVideo turns into a tip or a continued level.
 */
#include "screens/timeout_panel.h"

#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "game/game_manager.h"
#include "platform/level_report.h"
#include "platform/sdk_util.h"
#include "screens/global_game_tip.h"

namespace {

constexpr int kGameScene = 1;
constexpr const char* kVideoPlacement = "AdRevive";

void Emit(const std::string& name, const StatsParams& params) { SDKUtil::Instance()->SendStatsEvt(name, params); }

}  // namespace

void TimeoutPanel::OnEnable() {
  if (block) block->SetActive(false);
  resetBarCount = GameManager::instance ? GameManager::instance->ResetBarCount() : 0;
  Emit("Level_Miss", LevelReport::BuildWithoutType(LeftTime(), resetBarCount));
}

void TimeoutPanel::OnClickReplay() {
  // Sent before the reload, while the game manager still holds the failed attempt's clock.
  Emit("Level_End", LevelReport::Build("Fail", LeftTime(), resetBarCount));
  SDKUtil::Instance()->ShowInterstitial("AdFail");
  GameData::LevelPlayWay = Enums::LevelPlayWay::Replay;
  engine::Engine::Current().LoadScene(kGameScene);
}

void TimeoutPanel::OnClickRevive() {
  StatsParams click;
  click.Add("AdsType", kVideoPlacement);
  click.Add("Level_ID", static_cast<int>(GameData::CurrLevent));
  click.Add("IsNew", GameData::IsNewUser);
  Emit("Ads_Click", click);
  if (block) block->SetActive(true);
  // The video may answer after the panel is gone; the callback then does nothing.
  engine::Ref<TimeoutPanel> self(this);
  SDKUtil::Instance()->ShowVideo(kVideoPlacement, [self](bool rewarded) {
    if (self) self->OnReviveVideo(rewarded);
  });
}

void TimeoutPanel::OnReviveVideo(bool rewarded) {
  if (block) block->SetActive(false);
  if (!rewarded) {
    GlobalGameTip::ShowVideoNotReady();
    return;
  }
  // Reported before the revive takes effect: the count without this one, the expired clock.
  Emit("Level_Revive", LevelReport::BuildWithoutType(LeftTime(), resetBarCount));
  GameData::LevelReviveTimes += 1;
  if (GameManager::instance) GameManager::instance->ReviveCompleteMethod();
}

float TimeoutPanel::LeftTime() const { return GameManager::instance ? GameManager::instance->targetTime : 0; }
