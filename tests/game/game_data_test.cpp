#include <gtest/gtest.h>

#include <limits>

#include "data/game_data.h"
#include "engine/store/preference_store.h"
#include "engine/store/prefs.h"
#include "support/test_engine.h"

namespace {

using engine::Prefs;

TEST(GameData, EmptyStoreGivesTheDefaults) {
  testing_support::TestEngine game;
  EXPECT_EQ(GameData::CurrLevent, 1);
  for (const PrefInt* p :
       {&GameData::FirstEnterGameTime, &GameData::ScrewCount, &GameData::BombCount, &GameData::CoinCount,
        &GameData::VideoAdCount, &GameData::InterstialAdCount, &GameData::PlayDays, &GameData::LevelEnterCount,
        &GameData::LevelReviveTimes, &GameData::LevelUseScrewToolTimes, &GameData::LevelUseBombToolTimes,
        &GameData::LevelUnlockHoles, &GameData::LevelUseCoin})
    EXPECT_EQ(static_cast<int>(*p), 0) << p->Key();
  for (const PrefBool* b :
       {&GameData::LevelEntered, &GameData::GuideToolBomb, &GameData::GuideToolScrew, &GameData::Guide})
    EXPECT_FALSE(*b) << b->Key();
}

TEST(GameData, FlagReadRules) {
  struct Case {
    int stored;
    bool aboveZeroFlag;  // "Guide", "GuideToolBomb", "GuideToolScrew"
    bool levelEntered;   // only an exact 1
  };
  // The 2 separates the two rules: it is above zero but not exactly 1. The negatives show that
  // neither rule is a plain nonzero test.
  const Case cases[] = {{1, true, true}, {2, true, false}, {0, false, false}, {-1, false, false}, {-7, false, false}};
  testing_support::TestEngine game;
  for (const Case& c : cases) {
    // Written as raw integers because assigning a bool could never store 2 or -7.
    for (const char* key : {"Guide", "GuideToolBomb", "GuideToolScrew", "LevelEntered"}) Prefs::SetInt(key, c.stored);
    EXPECT_EQ(static_cast<bool>(GameData::Guide), c.aboveZeroFlag) << c.stored;
    EXPECT_EQ(static_cast<bool>(GameData::GuideToolBomb), c.aboveZeroFlag) << c.stored;
    EXPECT_EQ(static_cast<bool>(GameData::GuideToolScrew), c.aboveZeroFlag) << c.stored;
    EXPECT_EQ(static_cast<bool>(GameData::LevelEntered), c.levelEntered) << c.stored;
  }
}

TEST(GameData, SettersStoreOneAndZeroAndSaveAtOnce) {
  testing_support::TestEngine game;
  GameData::Guide = true;
  GameData::LevelEntered = false;
  GameData::CoinCount = -250;  // no clamping: ranges are the callers' business
  GameData::BombCount += 3;
  // A fresh store over the same file sees every write: each setter saved.
  Prefs::Use(nullptr);
  // Each fallback differs from the expected value, so a key that was never saved fails the check.
  EXPECT_EQ(Prefs::GetInt("Guide", -1), 1);
  EXPECT_EQ(Prefs::GetInt("LevelEntered", -1), 0);
  EXPECT_EQ(Prefs::GetInt("CoinCount", 0), -250);
  EXPECT_EQ(Prefs::GetInt("BombCount", 0), 3);
  // This test assigns no level, so the key is absent and the fallback 99 comes back.
  EXPECT_EQ(Prefs::GetInt("CurrentLevel", 99), 99) << "the current level lives under \"CurrentLevel\"";
}

// A count at the end of what it holds stays there: a win on a balance near the limit (a damaged
// or hand-edited store) must not turn it into a debt, nor a spend below the limit into riches.
TEST(GameData, CountsStopAtTheirLimits) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    int stored, delta;
    bool add;
    int after;
  };
  const Case cases[] = {
      {kMax - 5, 200, true, kMax}, {kMax, 1, true, kMax},       {kMax - 200, 200, true, kMax},
      {kMin + 3, 10, false, kMin}, {kMin, 1, false, kMin},      {100, 30, false, 70},
      {kMax, -1, true, kMax - 1},  {kMin, -1, false, kMin + 1}, {0, kMin, false, kMax},
  };
  testing_support::TestEngine game;
  for (const Case& c : cases) {
    GameData::CoinCount = c.stored;
    if (c.add) {
      GameData::CoinCount += c.delta;
    } else {
      GameData::CoinCount -= c.delta;
    }
    EXPECT_EQ(static_cast<int>(GameData::CoinCount), c.after) << c.stored << (c.add ? " + " : " - ") << c.delta;
  }
}

}  // namespace
