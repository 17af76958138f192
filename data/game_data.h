#pragma once

#include "data/pref_property.h"
#include "engine/core/state_field.h"
#include "data/enums.h"

// The player's progress, balances, tutorial flags and per-level counters. Every persisted value
// goes to the preference store on each read and write; nothing is cached here.
class GameData {
  struct Session {
    bool isNewUser = false;
    int levelDuring = 0;
    Enums::LevelPlayWay levelPlayWay = Enums::LevelPlayWay::Normal;
  };

 public:
  static inline PrefInt FirstEnterGameTime{"FirstEnterGameTime", 0};
  static inline PrefInt CurrLevent{"CurrentLevel", 1};
  static inline PrefInt ScrewCount{"ScrewCount", 0};
  static inline PrefInt BombCount{"BombCount", 0};
  static inline PrefInt CoinCount{"CoinCount", 0};
  static inline PrefInt VideoAdCount{"VideoAdCount", 0};
  static inline PrefInt InterstialAdCount{"InterstialAdCount", 0};
  static inline PrefInt PlayDays{"PlayDays", 0};

  // Attempt history of the level the player is on; only a win clears it.
  static inline PrefInt LevelEnterCount{"LevelEnterCount", 0};
  static inline PrefBool LevelEntered{"LevelEntered", PrefBool::Rule::ExactlyOne};
  static inline PrefInt LevelReviveTimes{"LevelReviveTimes", 0};
  static inline PrefInt LevelUseScrewToolTimes{"LevelUseScrewToolTimes", 0};
  static inline PrefInt LevelUseBombToolTimes{"LevelUseBombToolTimes", 0};
  static inline PrefInt LevelUnlockHoles{"LevelUnlockHoles", 0};
  static inline PrefInt LevelUseCoin{"LevelUseCoin", 0};

  static inline PrefBool GuideToolBomb{"GuideToolBomb"};
  static inline PrefBool GuideToolScrew{"GuideToolScrew"};
  static inline PrefBool Guide{"Guide"};
  // A piece's first-meeting hint has been read; it never shows again.
  static inline PrefBool HintKeyLock{"HintKeyLock"};
  static inline PrefBool HintRewardHole{"HintRewardHole"};
  static inline PrefBool HintSharedBolt{"HintSharedBolt"};
  static inline PrefBool HintSameMark{"HintSameMark"};
  static inline PrefBool HintScrewTool{"HintScrewTool"};
  static inline PrefBool HintBomb{"HintBomb"};

  // Values of this run of the game, not persisted: they live and end with the engine.
  static inline engine::StateField<Session, bool, &Session::isNewUser> IsNewUser;
  static inline engine::StateField<Session, int, &Session::levelDuring> LevelDuring;
  static inline engine::StateField<Session, Enums::LevelPlayWay, &Session::levelPlayWay> LevelPlayWay;
};
