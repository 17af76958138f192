/*
 * Moves the stored progress on by one level the first time the screen is enabled; the Next button
 * then loads scene 1.
 */
#include "screens/win_screen_placeholder.h"

#include "data/game_data.h"
#include "engine/core/engine.h"

void WinScreenPlaceholder::OnEnable() {
  // Enabling the screen again would otherwise skip a level.
  if (recorded_) return;
  recorded_ = true;
  // Tested before the increment, while CurrLevent still holds the level just won.
  if (GameData::CurrLevent == 1 && !GameData::Guide) GameData::Guide = true;
  GameData::CurrLevent += 1;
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

void WinScreenPlaceholder::OnClickNext() { engine::Engine::Current().LoadScene(1); }
