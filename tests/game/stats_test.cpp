#include <gtest/gtest.h>

#include <fstream>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "platform/level_report.h"
#include "platform/sdk_util.h"
#include "platform/stats_sink.h"
#include "support/test_engine.h"

namespace {

// Keys come out as b, a, c, so they are not sorted. The second "a" returns false and logs a
// message, leaving the first value. The JSON also shows that true stays a bool and "x" stays text.
TEST(StatsParams, KeepsOrderAndRefusesRepeatedKeys) {
  testing_support::TestEngine game;
  StatsParams p;
  EXPECT_TRUE(p.Add("b", 1));
  EXPECT_TRUE(p.Add("a", true));
  EXPECT_TRUE(p.Add("c", "x"));
  EXPECT_FALSE(p.Add("a", 5));
  EXPECT_EQ(p.Keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(std::get<bool>(*p.Find("a")), true) << "the first value stands";
  EXPECT_EQ(p.ToJson(), R"({"b":1,"a":true,"c":"x"})");
  EXPECT_TRUE(game.Logged("added twice: a"));
}

TEST(LevelReport, ThirteenAndTwelveKeysInOrder) {
  testing_support::TestEngine game;
  GameData::CurrLevent = 7;
  GameData::LevelUseScrewToolTimes = 2;
  GameData::LevelReviveTimes = 1;
  GameData::LevelDuring = 42;
  GameData::LevelPlayWay = Enums::LevelPlayWay::Restart;
  const StatsParams full = LevelReport::Build("Restart", 12.9f, 3);
  EXPECT_EQ(full.Keys(), (std::vector<std::string>{"Level_ID", "Duration", "Starttimes", "Type", "UseScrewNum",
                                                   "UseBombNum", "ReviveTimes", "AddHoleNum", "UseGoldNum", "LeftTime",
                                                   "LeftItemNum", "InType", "IsNew"}));
  EXPECT_EQ(full.ToJson(),
            R"({"Level_ID":7,"Duration":42,"Starttimes":0,"Type":"Restart","UseScrewNum":2,"UseBombNum":0,)"
            R"("ReviveTimes":1,"AddHoleNum":0,"UseGoldNum":0,"LeftTime":12,"LeftItemNum":3,"InType":"Restart",)"
            R"("IsNew":false})");
  StatsParams shortForm = LevelReport::BuildWithoutType(-0.5f, 0);
  auto keys = full.Keys();
  keys.erase(keys.begin() + 3);
  EXPECT_EQ(shortForm.Keys(), keys);
  EXPECT_EQ(std::get<int>(*shortForm.Find("LeftTime")), 0) << "truncated toward zero";
  GameData::LevelPlayWay = Enums::LevelPlayWay::Normal;
  GameData::LevelDuring = 0;
}

TEST(StatsSink, WritesOneJsonLinePerEventThroughTheHook) {
  testing_support::TestEngine game;
  const auto file = game.DataDir() / "stats.jsonl";
  ASSERT_TRUE(StatsSink::OpenFile(file.string()));
  StatsParams p;
  p.Add("Level_ID", 3);
  p.Add("IsNew", true);
  SDKUtil::Instance()->SendStatsEvt("Level_Start", p);
  SDKUtil::Instance()->SendStatsEvt("Guide_Done", StatsParams{});
  // Closing comes before reading, so that both lines are in the file.
  StatsSink::CloseFile();
  std::ifstream in(file);
  std::string a, b, c;
  std::getline(in, a);
  std::getline(in, b);
  EXPECT_EQ(a, R"({"name":"Level_Start","params":{"Level_ID":3,"IsNew":true}})");
  EXPECT_EQ(b, R"({"name":"Guide_Done","params":{}})");
  // No third line: each event wrote exactly one, even the one without parameters.
  EXPECT_FALSE(std::getline(in, c));
  EXPECT_TRUE(SDKUtil::Instance()->GetNode()->IsKeptAcrossLoads());
}

}  // namespace
