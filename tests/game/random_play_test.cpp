// Random taps on the board and on whatever buttons are showing, for minutes of play: the game
// must never crash, log an error, or end up paused with no screen open and no tool armed. The
// soak tool plays the same random play over thousands of seeds.
#include <gtest/gtest.h>

#include <string>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "game/board_hints.h"
#include "game/game_manager.h"
#include "tests/support/test_game.h"
#include "tools/soak/random_play.h"
#include "tools/soak/screens_reached.h"

namespace {

using testing_support::TestGame;

class RandomPlayTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomPlayTest, NeverBreaksTheGame) {
  const unsigned seed = GetParam();
  TestGame game;
  GameData::Guide = true;
  GameData::CoinCount = 5000;  // enough to buy tools now and then
  RandomPlay play(seed);
  RandomPlay::EnterLikeTheScriptRunner(play.Chosen());
  constexpr int kActions = 1200;  // one every 12 frames: 240 s of play
  for (int i = 0; i < kActions; ++i) {
    for (const std::string& line : play.ChooseOne()) RandomPlay::PlayLine(line);
    ASSERT_FALSE(play.StuckAfterAction()) << "paused with nothing to unpause it, after action " << i + 1 << " of "
                                          << RandomPlay::ScriptHeader(seed, play.Chosen());
  }
  EXPECT_FALSE(game.EventsNamed("Level_Start").empty());
  for (const std::string& line : game.LogLines()) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
  EXPECT_TRUE(GameManager::instance) << "a game scene is still there";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

// A seed played from its own store the way the soak tool plays it: what it reached, and the
// lines it played.
struct SeedRun {
  ScreensReached screens;
  std::vector<std::string> lines;
};

SeedRun PlaySeed(unsigned seed) {
  SeedRun run;
  RandomPlay play(seed);
  RandomPlay::PrepareStore(play.Chosen().store);
  RandomPlay::EnterLikeTheScriptRunner(play.Chosen());
  run.screens.Observe();
  constexpr int kActions = 300;  // the soak tool's own number
  for (int i = 0; i < play.ActionsFor(kActions); ++i) {
    for (const std::string& line : play.ChooseOne()) {
      RandomPlay::PlayLine(line);
      run.lines.push_back(line);
    }
    EXPECT_FALSE(play.StuckAfterAction())
        << "after action " << i + 1 << " of " << RandomPlay::ScriptHeader(seed, play.Chosen());
    run.screens.Observe();
  }
  return run;
}

bool Tapped(const SeedRun& run, const std::string& part) {
  for (const std::string& line : run.lines)
    if (line.rfind("tapui ", 0) == 0 && line.find(part) != std::string::npos) return true;
  return false;
}

// The seeds below were picked for what they reach; each first checks that it still is the run
// it was picked as, so that a change of the choices fails here rather than testing nothing.
TEST(RandomPlayStores, ReturningPlayerPlaysProofsToTheNextLevel) {
  TestGame game;
  const RandomPlay::Start start = RandomPlay(5).Chosen();
  ASSERT_EQ(start.store, RandomPlay::Store::Returning);
  ASSERT_TRUE(start.playsProofs);
  const SeedRun run = PlaySeed(5);
  EXPECT_TRUE(run.screens.Reached(ScreensReached::DailyGift)) << run.screens.Names();
  EXPECT_TRUE(run.screens.Reached(ScreensReached::Win)) << run.screens.Names();
  EXPECT_TRUE(run.screens.Reached(ScreensReached::NextLevel)) << run.screens.Names();
  EXPECT_GT(GameManager::instance->LevelNumber(), start.level);
  EXPECT_FALSE(game.EventsNamed("Level_End").empty());
}

TEST(RandomPlayStores, NewPlayerWhoWaitsRunsOutOfTimeAndRevives) {
  TestGame game;
  const RandomPlay::Start start = RandomPlay(6).Chosen();
  ASSERT_EQ(start.store, RandomPlay::Store::NewPlayer);
  ASSERT_TRUE(start.waits);
  ASSERT_TRUE(start.grantVideos);
  ASSERT_EQ(start.level, 1);
  const SeedRun run = PlaySeed(6);
  EXPECT_TRUE(run.screens.Reached(ScreensReached::ToolGuide)) << run.screens.Names();
  EXPECT_TRUE(run.screens.Reached(ScreensReached::TimeOut)) << run.screens.Names();
  EXPECT_TRUE(run.screens.Reached(ScreensReached::Revive)) << run.screens.Names();
  // A new player's store shows no gift: the tutorial comes first.
  EXPECT_FALSE(run.screens.Reached(ScreensReached::DailyGift)) << run.screens.Names();
}

TEST(RandomPlayStores, StockedPlayerFlipsSwitchesAndWins) {
  TestGame game;
  const RandomPlay::Start start = RandomPlay(17).Chosen();
  ASSERT_EQ(start.store, RandomPlay::Store::Stocked);
  RandomPlay::PrepareStore(start.store);
  EXPECT_EQ(GameData::ScrewCount, 3);
  EXPECT_EQ(GameData::BombCount, 3);
  EXPECT_TRUE(GameData::Guide);
  const SeedRun run = PlaySeed(17);
  EXPECT_TRUE(run.screens.Reached(ScreensReached::Settings)) << run.screens.Names();
  EXPECT_TRUE(Tapped(run, "/Switch")) << "no settings switch tapped";
  EXPECT_TRUE(run.screens.Reached(ScreensReached::Win)) << run.screens.Names();
}

TEST(RandomPlayStores, ClockRunnerTakesTheReviveOffer) {
  TestGame game;
  const RandomPlay::Start start = RandomPlay(21).Chosen();
  ASSERT_TRUE(start.runsOutTheClock);
  ASSERT_TRUE(start.grantVideos);
  ASSERT_FALSE(start.waits) << "the seed must time out by running the clock out, not by its waits";
  const SeedRun run = PlaySeed(21);
  EXPECT_TRUE(run.screens.Reached(ScreensReached::TimeOut)) << run.screens.Names();
  EXPECT_TRUE(run.screens.Reached(ScreensReached::Revive)) << run.screens.Names();
  EXPECT_TRUE(Tapped(run, "/Revive Button"));
  EXPECT_FALSE(game.EventsNamed("Level_Revive").empty());
}

TEST(RandomPlayStores, ASeedThatPlaysIntoADeadEndMeetsItsHint) {
  TestGame game;
  const RandomPlay::Start start = RandomPlay(10).Chosen();
  ASSERT_TRUE(start.playsIntoDeadEnd);
  ASSERT_FALSE(RandomPlay::DeadEndLines(start.level).empty());
  const SeedRun run = PlaySeed(10);
  EXPECT_TRUE(run.screens.Reached(ScreensReached::DeadEndHint)) << run.screens.Names();
}

// Only a seed that meets the hints opens them; every other one holds them, as a script does.
TEST(RandomPlayStores, ASeedThatMeetsTheHintsOpensThem) {
  for (unsigned seed : {7u, 9u}) {
    TestGame game;
    const RandomPlay::Start start = RandomPlay(seed).Chosen();
    ASSERT_EQ(start.meetsHints, seed == 7) << seed;
    const SeedRun run = PlaySeed(seed);
    EXPECT_EQ(run.screens.Reached(ScreensReached::PieceHint), start.meetsHints) << seed << ": " << run.screens.Names();
  }
}

// Each known way into a dead end, from its level's first position as a fresh run meets it,
// still ends there: the dead-end hint shows on a level still being played.
TEST(RandomPlayDeadEnds, EveryKnownWayEndsInTheDeadEndHint) {
  for (int level : RandomPlay::DeadEndLevels()) {
    TestGame game;
    RandomPlay::PrepareStore(RandomPlay::Store::NewPlayer);
    RandomPlay::Start start;
    start.level = level;
    RandomPlay::EnterLikeTheScriptRunner(start);
    const std::vector<std::string> lines = RandomPlay::DeadEndLines(level);
    ASSERT_FALSE(lines.empty()) << "no way into a dead end for level " << level;
    for (const std::string& line : lines) RandomPlay::PlayLine(line);
    const std::vector<BoardHints*> hints = engine::Node::FindObjectsOfType<BoardHints>();
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_TRUE(hints.front()->DeadEndShown()) << "level " << level;
    EXPECT_FALSE(GameManager::instance->isGameFinished) << "level " << level;
    EXPECT_EQ(GameManager::instance->LevelNumber(), level);
  }
}

// A screen that closes itself late in a frame leaves that frame paused; only a pause that
// outlasts a whole action is stuck.
TEST(RandomPlayStuck, APauseMustOutlastAnAction) {
  TestGame game;
  RandomPlay play(9);
  RandomPlay::EnterLikeTheScriptRunner(play.Chosen());
  ASSERT_FALSE(GameManager::instance->AnyScreenOpen());
  EXPECT_FALSE(play.StuckAfterAction());
  // The level controller stops setting the time: nothing would ever unpause the game.
  engine::Time::SetTimeScale(0);
  GameManager::instance->SetEnabled(false);
  EXPECT_FALSE(play.StuckAfterAction()) << "one paused moment is not stuck yet";
  RandomPlay::PlayLine("frames 10");
  EXPECT_TRUE(play.StuckAfterAction());
  GameManager::instance->SetEnabled(true);
  RandomPlay::PlayLine("frames 10");
  EXPECT_FALSE(play.StuckAfterAction());
}

TEST(RandomPlayStores, EveryStoreIsNamedForItsReplay) {
  for (RandomPlay::Store store : RandomPlay::kStores) {
    RandomPlay::Store named = RandomPlay::Store::NewPlayer;
    EXPECT_TRUE(RandomPlay::StoreNamed(RandomPlay::StoreName(store), named));
    EXPECT_EQ(named, store);
  }
  RandomPlay::Store unchanged = RandomPlay::Store::Returning;
  EXPECT_FALSE(RandomPlay::StoreNamed("rich", unchanged));
}

}  // namespace
