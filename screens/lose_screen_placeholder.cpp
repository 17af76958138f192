/*
 * Replay reloads scene 1 marked as a replay, while Revive acts only in the video callback, after a
 * reward.
 */
#include "screens/lose_screen_placeholder.h"

#include "data/game_data.h"
#include "engine/core/engine.h"
#include "game/game_manager.h"
#include "platform/sdk_util.h"
#include "screens/global_game_tip.h"

void LoseScreenPlaceholder::OnClickReplay() {
  GameData::LevelPlayWay = Enums::LevelPlayWay::Replay;
  engine::Engine::Current().LoadScene(1);
}

void LoseScreenPlaceholder::OnClickRevive() {
  SDKUtil::Instance()->ShowVideo("AdRevive", [](bool rewarded) {
    if (!rewarded) {
      GlobalGameTip::ShowVideoNotReady();
      return;
    }
    // Counted before ReviveCompleteMethod runs, so that call already finds the new total.
    GameData::LevelReviveTimes += 1;
    if (GameManager::instance) GameManager::instance->ReviveCompleteMethod();
  });
}
