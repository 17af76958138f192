#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/store/preference_store.h"
#include "engine/store/prefs.h"
#include "platform/stats_sink.h"
#include "tests/support/test_engine.h"

namespace {

using engine::PreferenceStore;
using engine::Prefs;
using testing_support::TestEngine;

// A trial on a store in memory changes nothing in the player's store, on disk or in its cache.
TEST(StoreSwapTest, AStoreInMemoryStandsInAndThePlayersComesBackAsItWas) {
  TestEngine game;
  Prefs::SetInt("CoinCount", 40);
  Prefs::Save();
  const std::string file = Prefs::Store().FilePath();
  std::unique_ptr<PreferenceStore> player =
      Prefs::Swap(PreferenceStore::InMemory("the trial's store", {{"CoinCount", 40}, {"Guide", 1}}));
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(Prefs::GetInt("Guide"), 1) << "the copy starts with the values it was given";
  Prefs::SetInt("CoinCount", 9000);
  Prefs::Save();
  EXPECT_FALSE(Prefs::Store().IsPersistent());
  EXPECT_EQ(Prefs::Store().FilePath(), "the trial's store");
  Prefs::Swap(std::move(player));
  EXPECT_EQ(Prefs::GetInt("CoinCount"), 40);
  EXPECT_EQ(Prefs::Store().FilePath(), file);
  Prefs::Close();
  EXPECT_EQ(Prefs::GetInt("CoinCount"), 40) << "read again from the file";
}

TEST(StoreSwapTest, HeldStatisticsReachNoListenerUntilLetGo) {
  TestEngine game;
  int heard = 0;
  const int id = StatsSink::AddListener([&heard](const std::string&, const StatsParams&) { ++heard; });
  StatsSink::SetHeld(true);
  StatsSink::Deliver("Level_Start", StatsParams{});
  EXPECT_EQ(heard, 0);
  StatsSink::SetHeld(false);
  StatsSink::Deliver("Level_Start", StatsParams{});
  EXPECT_EQ(heard, 1);
  StatsSink::RemoveListener(id);
}

}  // namespace
