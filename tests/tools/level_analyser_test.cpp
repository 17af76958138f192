#include <gtest/gtest.h>

#include <algorithm>
#include <cairo.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "engine/core/node.h"
#include "game/bolt.h"
#include "game/level_template.h"
#include "scenes/game_scene.h"
#include "tools/level_analyser/analysis_table.h"
#include "tools/level_analyser/board_model.h"
#include "tools/level_analyser/campaign_picker.h"
#include "tools/level_analyser/candidate_set.h"
#include "tools/level_analyser/curve_check.h"
#include "tools/level_analyser/curve_picture.h"
#include "tools/level_analyser/level_analyser.h"
#include "tools/level_analyser/live_board.h"
#include "game/plank_capsule.h"
#include "tools/level_analyser/player_report.h"
#include "tools/level_analyser/playout.h"
#include "tools/level_analyser/table_report.h"
#include "tools/level_analyser/win_search.h"
#include "tools/level_gen/game_session.h"

namespace {

using engine::Vec2;

std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(BOLTFALL_TESTS_DIR) / "fixtures" / "levels" / (name + ".json");
}

LevelTemplate Template(const std::string& name) {
  std::string error;
  const std::optional<LevelTemplate> t = LevelTemplate::Parse(LevelAnalyser::ReadFile(Fixture(name)), name, error);
  EXPECT_TRUE(t) << error;
  return t.value_or(LevelTemplate{});
}

LevelAnalyser::Options Games(int games, std::uint64_t seed = 1) {
  LevelAnalyser::Options options;
  options.games = games;
  options.seed = seed;
  return options;
}

// A scratch folder of the test's own, removed again.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& what)
      : dir_(std::filesystem::temp_directory_path() /
             ("boltfall-analyser-test-" + what + "-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(dir_ / "Levels");
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::filesystem::path& Dir() const { return dir_; }
  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(dir_ / relative, std::ios::binary) << text;
  }

 private:
  std::filesystem::path dir_;
};

// A fixture in the real game as level 50, with moves made once the board has come to rest.
class FixtureGame {
 public:
  explicit FixtureGame(const std::string& name) : scratch_(name), level_(Template(name)) {
    scratch_.Write("Levels/50.json", LevelAnalyser::ReadFile(Fixture(name)));
    game_ = std::make_unique<GameSession>(scratch_.Dir(), 50);
    game_->Frames(kRest);
  }
  void Move(Vec2 from, Vec2 to) {
    game_->Tap(from);
    game_->Tap(to);
    game_->Frames(kRest);
  }
  LiveBoard Board() const { return LiveBoard(level_); }
  GameSession& Game() { return *game_; }
  static int LockedBolts() {
    int n = 0;
    for (Bolt* b : engine::Node::FindObjectsOfType<Bolt>()) n += b->Locked;
    return n;
  }

  static constexpr int kRest = 240;

 private:
  ScratchDir scratch_;
  LevelTemplate level_;
  std::unique_ptr<GameSession> game_;
};

// ---- Counts from the file and the cover test ----

TEST(LevelAnalyserCounts, HandCountableBoard) {
  const LevelFigures f = LevelAnalyser::Analyse(Fixture("counts"), 50, Games(0));
  EXPECT_EQ(f.planks, 3);
  EXPECT_EQ(f.bolts, 5);
  EXPECT_EQ(f.holes, 12);
  // Three top holes and the locked one; the reward hole is no spare.
  EXPECT_EQ(f.spareHoles, 4);
  // The three top holes and the board hole under the empty middle hole of the long plank; the
  // hole under the first plank's wood, the locked and the reward hole are not free.
  EXPECT_EQ(f.freePlaces, 4);
  EXPECT_EQ(f.openingMoves, 4 * 4);
  EXPECT_EQ(f.lockedBolts, 1);
  EXPECT_EQ(f.lockedHoles, 1);
  EXPECT_EQ(f.keys, 1);
  EXPECT_EQ(f.sharedBolts, 1);
  EXPECT_EQ(f.random.games, 0);
  EXPECT_EQ(f.random.medianWinSeconds, -1);
}

TEST(LevelAnalyserCounts, ModelReadsTheSameFreePlacesAsTheGame) {
  const BoardModel model(Template("counts"));
  const BoardModel::State start = model.Start();
  EXPECT_EQ(model.FreeHoles(start).size(), 4u);
  EXPECT_EQ(model.MovableBolts(start), 4);
  EXPECT_EQ(model.Moves(start).size(), 16u);
  FixtureGame game("counts");
  EXPECT_EQ(game.Board().FreePlaces(), 4);
  EXPECT_EQ(game.Board().Moves().size(), 16u);
}

// ---- A forced dead end: the upper plank left hanging covers the hole the lower one frees ----

TEST(LevelAnalyserDeadEnd, ModelFindsTheWinAndTheDeadEnds) {
  const WinSearch::Result r = WinSearch::Search(BoardModel(Template("dead_end")));
  EXPECT_EQ(r.shortest, 4);
  EXPECT_EQ(r.plan.size(), 4u);
  EXPECT_FALSE(r.unwinnable);
  // Upper plank hanging, the lower plank's left bolt moved out from under it, with the spare
  // bolt parked up top or put back.
  EXPECT_EQ(r.deadEndStates, 2);
  EXPECT_EQ(r.winningOrders, 2);
}

TEST(LevelAnalyserDeadEnd, GameReachesItWithNoMoveLeft) {
  FixtureGame game("dead_end");
  game.Move({-1, 0}, {-3, 3});  // the upper plank swings down from its right bolt
  EXPECT_EQ(game.Board().Moves().size(), 4u);
  game.Move({1, -1.5f}, {-1, 0});  // the hole left behind is under the hanging plank
  EXPECT_EQ(game.Board().FreePlaces(), 0);
  EXPECT_TRUE(game.Board().Moves().empty());
  EXPECT_FALSE(game.Board().LockDeadEnd());
}

TEST(LevelAnalyserDeadEnd, CarefulPlayerAvoidsItTheRandomOneNot) {
  const LevelFigures f = LevelAnalyser::Analyse(Fixture("dead_end"), 50, Games(10));
  EXPECT_EQ(f.planConfirmed, 1);
  EXPECT_EQ(f.careful.games, 10);
  EXPECT_EQ(f.careful.wins, 10);
  EXPECT_EQ(f.careful.deadEnds, 0);
  EXPECT_GT(f.random.deadEnds, 0);
  EXPECT_EQ(f.random.lockDeadEnds, 0);
  EXPECT_EQ(f.random.wins + f.random.deadEnds, 10);
  EXPECT_GT(f.careful.medianWinSeconds, 0);
}

// ---- A lock that can fail: the key is under the plank only when it hangs from its right bolt ----

TEST(LevelAnalyserLock, RightOrderOpensTheLock) {
  FixtureGame game("lock_trap");
  game.Move({-2, 3}, {-3, 5.5f});
  EXPECT_FALSE(game.Board().LockDeadEnd());
  game.Move({0, 3}, {-2, 3});
  EXPECT_EQ(FixtureGame::LockedBolts(), 0);
  EXPECT_FALSE(game.Board().LockDeadEnd());
}

TEST(LevelAnalyserLock, WrongOrderLeavesTheLockShutForGood) {
  FixtureGame game("lock_trap");
  EXPECT_FALSE(game.Board().LockDeadEnd());
  // Hanging from its left bolt, whatever comes next it drops beside the key.
  game.Move({0, 3}, {-3, 5.5f});
  EXPECT_TRUE(game.Board().LockDeadEnd());
  game.Move({-2, 3}, {0, 3});
  EXPECT_EQ(FixtureGame::LockedBolts(), 1);
  EXPECT_TRUE(game.Board().LockDeadEnd());
}

TEST(LevelAnalyserLock, FiguresCountTheLockDeadEnds) {
  const LevelFigures f = LevelAnalyser::Analyse(Fixture("lock_trap"), 50, Games(10));
  EXPECT_EQ(f.shortestWin, 4);
  EXPECT_EQ(f.planConfirmed, 1);
  EXPECT_EQ(f.lockedBolts, 1);
  EXPECT_GT(f.modelDeadEndStates, 0);
  EXPECT_EQ(f.winningOrders, 1);
  EXPECT_GT(f.random.lockDeadEnds + f.careful.lockDeadEnds, 0);
  EXPECT_LE(f.random.lockDeadEnds, f.random.deadEnds);
  EXPECT_LE(f.careful.lockDeadEnds, f.careful.deadEnds);
}

// ---- Exactly two winning orders ----

TEST(LevelAnalyserOrders, TwoPendulumsComeDownInEitherOrder) {
  const LevelFigures f = LevelAnalyser::Analyse(Fixture("two_orders"), 50, Games(4));
  EXPECT_EQ(f.winningOrders, 2);
  EXPECT_EQ(f.shortestWin, 2);
  EXPECT_EQ(f.modelDeadEndStates, 0);
  EXPECT_EQ(f.planConfirmed, 1);
  EXPECT_EQ(f.random.wins, 4);
  EXPECT_EQ(f.careful.wins, 4);
}

TEST(LevelAnalyserOrders, ASharedBoltAddsTheOrderWhereBothFallTogether) {
  // One bolt through both pendulums: both come down on its one move.
  LevelTemplate t = Template("two_orders");
  t.planks[1].holes = {{-2, 2}};
  t.planks[1].start = {-2, 2};
  t.planks[1].end = {-2, 0};
  t.bolts.pop_back();
  const WinSearch::Result r = WinSearch::Search(BoardModel(t));
  EXPECT_EQ(r.shortest, 1);
  EXPECT_EQ(r.winningOrders, 1);
}

// ---- Determinism ----

TEST(LevelAnalyserDeterminism, SameSeedSameFigures) {
  const std::string first = AnalysisTable::ToCsv({LevelAnalyser::Analyse(Fixture("dead_end"), 50, Games(6, 7))});
  const std::string second = AnalysisTable::ToCsv({LevelAnalyser::Analyse(Fixture("dead_end"), 50, Games(6, 7))});
  EXPECT_EQ(first, second);
}

TEST(LevelAnalyserDeterminism, EveryGameHasItsOwnSeed) {
  const std::uint64_t a = Playout::GameSeed(1, 5, Playout::Player::Random, 0);
  EXPECT_EQ(a, Playout::GameSeed(1, 5, Playout::Player::Random, 0));
  EXPECT_NE(a, Playout::GameSeed(1, 5, Playout::Player::Random, 1));
  EXPECT_NE(a, Playout::GameSeed(1, 5, Playout::Player::Careful, 0));
  EXPECT_NE(a, Playout::GameSeed(1, 6, Playout::Player::Random, 0));
  EXPECT_NE(a, Playout::GameSeed(2, 5, Playout::Player::Random, 0));
}

// ---- Plank geometry ----

TEST(PlankCapsule, HangsStraightBelowItsPivot) {
  const PlankCapsule rest({0, 0}, {1, 0}, 1);
  const PlankCapsule hanging = rest.HangingFrom({1, 0});
  EXPECT_NEAR(hanging.Centre().x, 1, 1e-5);
  EXPECT_NEAR(hanging.Centre().y, -1, 1e-5);
  EXPECT_NEAR(hanging.At(1).y, 0, 1e-5);  // the pivot end stays where the bolt is
  EXPECT_NEAR(hanging.At(-1).y, -2, 1e-5);
  // Held at its centre it stays level.
  EXPECT_NEAR(rest.HangingFrom({0, 0}).Dir().x, 1, 1e-5);
}

TEST(PlankCapsule, FallOffOneBoltOrTheOther) {
  const PlankCapsule rest({-1, 3}, {1, 0}, 1);
  EXPECT_TRUE(rest.FallFromTouches({0, 3}, {0, -3}, 0.45f));
  EXPECT_FALSE(rest.FallFromTouches({-2, 3}, {0, -3}, 0.45f));
  // The swing itself sweeps a key beside the pivot.
  EXPECT_TRUE(rest.SwingTouches({-2, 3}, {-1.5f, 1.5f}, 0.45f));
  EXPECT_FALSE(rest.DropTouches({0, 5}, 0.45f));
}

// ---- The table ----

LevelFigures Row(int level) {
  LevelFigures r;
  r.level = level;
  r.file = "Levels/" + std::to_string(level) + ".json";
  r.hash = AnalysisTable::Hash(r.file);
  r.planks = 3, r.bolts = 6, r.holes = 9, r.spareHoles = 2, r.freePlaces = 5, r.openingMoves = 30;
  r.shortestWin = 6, r.planConfirmed = 1, r.modelStates = 1200, r.modelDeadEndStates = 0, r.winningOrders = -1;
  r.random = {20, 10, 30.5, 2, 0};
  r.careful = {20, 19, 22.0, 0, 0};
  return r;
}

TEST(AnalysisTable, RoundTrip) {
  std::vector<LevelFigures> rows{Row(1), Row(2)};
  rows[1].careful.medianWinSeconds = -1;
  rows[1].careful.wins = 0;
  const std::string csv = AnalysisTable::ToCsv(rows);
  EXPECT_EQ(AnalysisTable::ToCsv(AnalysisTable::FromCsv(csv)), csv);
  EXPECT_EQ(AnalysisTable::FromCsv(csv)[1].careful.medianWinSeconds, -1);
}

TEST(AnalysisTable, RejectsWhatItCannotRead) {
  const std::string header = std::string(AnalysisTable::kHeader) + "\n";
  const std::string good = AnalysisTable::ToCsv({Row(1)});
  const std::string row = good.substr(header.size());
  const std::string cases[] = {
      "level,file\n" + row,                             // another header
      header + "1,Levels/1.json,abc\n",                 // too few cells
      header + row.substr(0, row.size() - 1) + ",7\n",  // too many
      header + "x" + row,                               // not a number
  };
  for (const std::string& text : cases) EXPECT_THROW(AnalysisTable::FromCsv(text), std::runtime_error) << text;
}

TEST(AnalysisTable, HashIsFnv1a) {
  EXPECT_EQ(AnalysisTable::Hash(""), "cbf29ce484222325");
  EXPECT_EQ(AnalysisTable::Hash("a"), "af63dc4c8601ec8c");
  EXPECT_NE(AnalysisTable::Hash("{\"a\": 1}"), AnalysisTable::Hash("{\"a\": 2}"));
}

// ---- The curve's goals ----

// A campaign that meets every goal: random-player wins (of 20) falling through bands of ten, a
// breather in the middle of each band, each band starting above where the last ended and no
// higher than where it started, room shrinking slowly.
std::vector<LevelFigures> GoodCampaign() {
  const int wins[11][10] = {
      {18, 17, 16, 15, 14, 16, 12, 11, 10, 9}, {13, 12, 11, 10, 9, 11, 7, 6, 5, 4}, {12, 11, 10, 9, 8, 10, 6, 5, 4, 3},
      {11, 10, 9, 8, 7, 9, 5, 4, 3, 2},        {9, 8, 7, 6, 5, 7, 3, 2, 1, 0},      {6, 5, 5, 4, 4, 6, 3, 3, 2, 2},
      {5, 5, 4, 4, 3, 5, 3, 2, 2, 1},          {4, 4, 3, 3, 2, 4, 2, 1, 1, 0},      {3, 3, 2, 2, 1, 3, 1, 1, 0, 0},
      {2, 2, 1, 1, 0, 2, 0, 0, 0, 0},          {2, 1, 1, 0, 0, 2, 0, 0, 0, 0}};
  std::vector<LevelFigures> rows;
  for (int level = 1; level <= 119; ++level) {
    LevelFigures r = Row(level);
    r.careful = {20, 20, 30, 0, 0};
    r.random = {20, 20, 20, 0, 0};
    if (level > 10) {
      const int band = (level - 11) / 10, step = (level - 11) % 10;
      r.random.wins = wins[band][step];
      r.freePlaces = 6 - band / 3;
      r.openingMoves = r.freePlaces * 6;
      // Over half the countdown on the long levels.
      r.careful = {20, level > 30 ? 14 : 19, GameScene::kStartingTime * 0.6, 2, 0};
    }
    rows.push_back(r);
  }
  return rows;
}

bool Names(const std::vector<CurveCheck::Violation>& found, int level, const std::string& goal) {
  for (const CurveCheck::Violation& v : found)
    if (v.level == level && v.goal.find(goal) != std::string::npos) return true;
  return false;
}

std::string Listed(const std::vector<CurveCheck::Violation>& found) {
  std::string text;
  for (const CurveCheck::Violation& v : found) text += v.Line() + "\n";
  return text;
}

TEST(CurveCheck, GoodCampaignPasses) {
  const std::vector<CurveCheck::Violation> found = CurveCheck::Check(GoodCampaign());
  EXPECT_TRUE(found.empty()) << Listed(found);
}

TEST(CurveCheck, EveryBrokenGoalIsNamedWithItsLevel) {
  struct Case {
    const char* what;
    std::function<void(std::vector<LevelFigures>&)> spoil;
    int level;
    const char* goal;
  };
  auto at = [](std::vector<LevelFigures>& rows, int level) -> LevelFigures& {
    return rows[static_cast<size_t>(level - 1)];
  };
  const Case cases[] = {
      {"tutorial too hard", [&](auto& rows) { at(rows, 4).careful.wins = 18; }, 4, "tutorial careful wins"},
      {"tutorial dead end", [&](auto& rows) { at(rows, 7).random.deadEnds = 1; }, 7, "no dead end on a tutorial level"},
      {"lock dead end", [&](auto& rows) { at(rows, 55).careful.lockDeadEnds = 1; }, 55, "no lock dead end"},
      {"careful trapped", [&](auto& rows) { at(rows, 70).careful.deadEnds = 6; }, 70, "careful dead-end share"},
      {"random too good by 30", [&](auto& rows) { at(rows, 33).random.wins = 13; }, 33, "random wins by level 30"},
      {"random too good by 100", [&](auto& rows) { at(rows, 104).random.wins = 3; }, 104, "random wins by level 100"},
      {"careful too good", [&](auto& rows) { at(rows, 80).careful.wins = 19; }, 80, "careful wins"},
      {"careful too poor", [&](auto& rows) { at(rows, 81).careful.wins = 7; }, 81, "careful wins"},
      {"steep drop", [&](auto& rows) { at(rows, 24).random.wins = 0; }, 24, "drop between neighbours"},
      {"band starts too hard", [&](auto& rows) { at(rows, 41).random.wins = at(rows, 40).random.wins; }, 41,
       "band starts easier than the last ended"},
      {"band starts above the last start", [&](auto& rows) { at(rows, 31).random.wins = 14; }, 31,
       "band starts harder than the last started"},
      {"no breather", [&](auto& rows) { at(rows, 76).random.wins = at(rows, 75).random.wins; }, 79, "breather"},
      {"room grows",
       [&](auto& rows) {
         for (int l = 101; l <= 110; ++l) at(rows, l).freePlaces += 2;
       },
       101, "free places not growing"},
      {"moves grow",
       [&](auto& rows) {
         for (int l = 91; l <= 100; ++l) at(rows, l).openingMoves += 9;
       },
       91, "opening moves not growing"},
      {"clock never matters",
       [&](auto& rows) { at(rows, 115).careful.medianWinSeconds = GameScene::kStartingTime * 0.2; }, 115,
       "careful median win"},
      {"clock too tight", [&](auto& rows) { at(rows, 95).careful.medianWinSeconds = GameScene::kStartingTime * 0.9; },
       95, "careful median win"},
  };
  for (const Case& c : cases) {
    std::vector<LevelFigures> rows = GoodCampaign();
    c.spoil(rows);
    const std::vector<CurveCheck::Violation> found = CurveCheck::Check(rows);
    EXPECT_TRUE(Names(found, c.level, c.goal)) << c.what << ":\n" << Listed(found);
  }
}

TEST(CurveCheck, TableIsCurrentOnlyWhileEveryHashMatches) {
  ScratchDir content("stale");
  content.Write("Levels/1.json", "{\"one\": 1}");
  content.Write("Levels/2.json", "{\"two\": 2}");
  content.Write("Levels/3.json", "{\"three\": 3}");
  std::vector<LevelFigures> rows{Row(1), Row(2), Row(4)};
  rows[0].hash = AnalysisTable::Hash("{\"one\": 1}");
  rows[1].hash = AnalysisTable::Hash("{\"two\": 1}");
  const std::vector<CurveCheck::Violation> found = CurveCheck::Stale(rows, content.Dir(), 4);
  EXPECT_EQ(found.size(), 3u) << Listed(found);
  EXPECT_TRUE(Names(found, 2, "table is current"));  // changed since
  EXPECT_TRUE(Names(found, 3, "table is current"));  // no row
  EXPECT_TRUE(Names(found, 4, "table is current"));  // no file
  rows[1].hash = AnalysisTable::Hash("{\"two\": 2}");
  rows[2] = Row(3);
  rows[2].hash = AnalysisTable::Hash("{\"three\": 3}");
  EXPECT_TRUE(CurveCheck::Stale(rows, content.Dir(), 3).empty());
}

// ---- Picking candidates ----

TEST(CampaignPicker, GivesUpASlotsBestFitWhenItBreaksAGoalBetweenNeighbours) {
  std::vector<LevelFigures> fixed = GoodCampaign();
  auto take = [&](int level) {
    LevelFigures r = fixed[static_cast<size_t>(level - 1)];
    fixed.erase(fixed.begin() + (level - 1));
    return r;
  };
  // The later bands start no higher than the 4 wins level 41 will have.
  for (int level : {51, 61, 71}) fixed[static_cast<size_t>(level - 1)].random.wins = 4;
  LevelFigures start = take(41), end = take(40);  // 41 first, so 40 keeps its place
  auto withWins = [](LevelFigures r, int wins) { return r.random.wins = wins, r; };
  // Level 40 alone fits the curve best winning 4 of 20; the next band's start has only a board
  // the random player wins 4 times, and must start easier than 40 ended.
  const LevelFigures closest = withWins(end, 4), harder = withWins(end, 0);
  ASSERT_LT(std::fabs(closest.random.WinRate() - CampaignPicker::WantedRandomWins(40)),
            std::fabs(harder.random.WinRate() - CampaignPicker::WantedRandomWins(40)));
  const std::map<int, std::vector<CampaignPicker::Option>> options{{40, {{"a", closest}, {"b", harder}}},
                                                                   {41, {{"c", withWins(start, 4)}}}};
  const std::map<int, size_t> chosen = CampaignPicker::Pick(fixed, options);
  EXPECT_EQ(chosen.at(40), 1u);
  EXPECT_EQ(chosen.at(41), 0u);

  std::vector<LevelFigures> rows = fixed;
  rows.push_back(options.at(40)[chosen.at(40)].figures);
  rows.push_back(options.at(41)[0].figures);
  std::sort(rows.begin(), rows.end(), [](const LevelFigures& a, const LevelFigures& b) { return a.level < b.level; });
  EXPECT_TRUE(CurveCheck::Check(rows).empty()) << Listed(CurveCheck::Check(rows));
}

TEST(CampaignPicker, PrefersRoomToSpareOverANarrowMiss) {
  // Both candidates meet every goal: one sits on the wanted curve but its careful player reaches a
  // dead end in a quarter of its games, just at the limit; the other is a little off the curve.
  std::vector<LevelFigures> fixed = GoodCampaign();
  LevelFigures narrow = fixed[79], comfortable = fixed[79];
  fixed.erase(fixed.begin() + 79);
  narrow.careful.deadEnds = 5;
  comfortable.random.wins = 0;
  ASSERT_LT(std::fabs(narrow.random.WinRate() - CampaignPicker::WantedRandomWins(80)),
            std::fabs(comfortable.random.WinRate() - CampaignPicker::WantedRandomWins(80)));
  const std::map<int, size_t> chosen =
      CampaignPicker::Pick(fixed, {{80, {{"narrow", narrow}, {"comfortable", comfortable}}}});
  EXPECT_EQ(chosen.at(80), 1u);
}

// Two boards the table's players cannot tell apart: the player who looks a move ahead wins every
// game of one in a few moves, and has to plan on the other. The picker takes the deeper one.
TEST(CampaignPicker, AimsAtTheLookaheadPlayersCurveWhereItWasMeasured) {
  std::vector<LevelFigures> fixed = GoodCampaign();
  LevelFigures shallow = fixed[69], deep = fixed[69];
  fixed.erase(fixed.begin() + 69);
  shallow.lookahead.games = deep.lookahead.games = 6;
  shallow.lookahead.wins = 6, shallow.lookahead.medianWinSeconds = 25;
  deep.lookahead.wins = 4, deep.lookahead.medianWinSeconds = 50;
  std::vector<LevelFigures> rows = fixed;
  rows.push_back(shallow);
  EXPECT_EQ(CampaignPicker::LookaheadMisses(rows).size(), 2u) << "too many wins, too quick";
  rows.back() = deep;
  EXPECT_TRUE(CampaignPicker::LookaheadMisses(rows).empty());
  EXPECT_EQ(CampaignPicker::Pick(fixed, {{70, {{"shallow", shallow}, {"deep", deep}}}}).at(70), 1u);

  // A board it loses to positions it cannot win from is luck, whatever its win rate.
  rows.back().lookahead.deadEnds = 2;
  const std::vector<std::string> misses = CampaignPicker::LookaheadMisses(rows);
  ASSERT_EQ(misses.size(), 1u);
  EXPECT_NE(misses[0].find("level 70: lookahead dead ends"), std::string::npos) << misses[0];
  // The table's own goals know nothing of it.
  EXPECT_TRUE(CurveCheck::Check(rows).empty()) << Listed(CurveCheck::Check(rows));
}

// Of two boards the players fare alike on, the one where no plank can fall onto another of its
// layer: such a jam is rare in a sample of games and unfair in every one.
TEST(CampaignPicker, TakesTheBoardWithoutSameLayerStacks) {
  std::vector<LevelFigures> fixed = GoodCampaign();
  LevelFigures stacked = fixed[49], clear = fixed[49];
  fixed.erase(fixed.begin() + 49);
  stacked.sameLayerStacks = 3;
  clear.sameLayerStacks = 0;
  stacked.random.wins += 1;  // a little nearer the wanted curve
  ASSERT_LT(std::fabs(stacked.random.WinRate() - CampaignPicker::WantedRandomWins(50)),
            std::fabs(clear.random.WinRate() - CampaignPicker::WantedRandomWins(50)));
  EXPECT_EQ(CampaignPicker::Pick(fixed, {{50, {{"stacked", stacked}, {"clear", clear}}}}).at(50), 1u);
}

TEST(CampaignPicker, BringsDownABandWhoseRoomNoSingleSlotCanFix) {
  // Levels 91-100 offer more opening moves than the band before, by far more than one level can
  // make up; each also has a tighter board, a little further from the wanted curve.
  std::vector<LevelFigures> fixed = GoodCampaign();
  std::map<int, std::vector<CampaignPicker::Option>> options;
  for (int level = 91; level <= 100; ++level) {
    LevelFigures roomy = fixed[static_cast<size_t>(level - 1)], tight = roomy;
    roomy.openingMoves += 20;
    tight.random.wins += 1;
    options[level] = {{"roomy-" + std::to_string(level), roomy}, {"tight-" + std::to_string(level), tight}};
  }
  fixed.erase(fixed.begin() + 90, fixed.begin() + 100);
  const std::map<int, size_t> chosen = CampaignPicker::Pick(fixed, options);
  std::vector<LevelFigures> rows = fixed;
  for (const auto& [level, index] : chosen) rows.push_back(options.at(level)[index].figures);
  std::sort(rows.begin(), rows.end(), [](const LevelFigures& a, const LevelFigures& b) { return a.level < b.level; });
  EXPECT_FALSE(Names(CurveCheck::Check(rows), 91, "opening moves not growing")) << Listed(CurveCheck::Check(rows));
}

TEST(CampaignPicker, AFileOfferedToTwoSlotsIsPickedForOneAtMost) {
  // Levels 60 and 61 are both offered the same board, which would suit either; 61 has a second,
  // poorer board. The shared one goes to one slot only, and 61 takes its own when 60 has it.
  std::vector<LevelFigures> fixed = GoodCampaign();
  LevelFigures at61 = fixed[60], at60 = fixed[59];
  fixed.erase(fixed.begin() + 59, fixed.begin() + 61);
  LevelFigures shared60 = at60, shared61 = at61, poorer = at61;
  poorer.careful.wins = 7;  // below the careful player's floor of 40 %: a broken goal
  const std::map<int, std::vector<CampaignPicker::Option>> options{{60, {{"shared", shared60}}},
                                                                   {61, {{"shared", shared61}, {"own", poorer}}}};
  const std::map<int, size_t> chosen = CampaignPicker::Pick(fixed, options);
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_NE(options.at(60)[chosen.at(60)].id, options.at(61)[chosen.at(61)].id);
}

TEST(CandidateSet, TakesTheCommittedLevelAndTheBestRatedProposals) {
  ScratchDir content("picker-content"), proposals("picker-proposals");
  std::filesystem::create_directories(content.Dir() / "Scripts");
  content.Write("Levels/12.json", "{\"committed\": 1}");
  content.Write("Scripts/12.play", "# proof");
  for (const char* seed : {"101", "102", "103"}) {
    const std::filesystem::path folder = proposals.Dir() / "12" / (std::string("seed-") + seed) / "Levels";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "12.json") << "{\"seed\": " << seed << "}";
  }
  proposals.Write("12/figures.tsv", "level\tseed\tmisfit\n12\t101\t0.9\n12\t102\t0.1\n12\t103\t0.5\n");

  std::vector<CandidateSet::Candidate> found = CandidateSet::Scan(proposals.Dir(), content.Dir(), 12, 12, 2);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].label, "current");
  EXPECT_EQ(LevelAnalyser::ReadFile(CandidateSet::LevelFile(found[0])), "{\"committed\": 1}");
  EXPECT_EQ(found[1].label, "seed-102");
  EXPECT_EQ(found[2].label, "seed-103");

  // Cached figures count only while they were measured on the bytes the level file holds.
  const LevelAnalyser::Options options = Games(3);
  LevelFigures row = Row(12);
  row.hash = AnalysisTable::Hash("{\"seed\": 102}");
  std::ofstream(CandidateSet::CacheFile(found[1], options)) << AnalysisTable::ToCsv({row});
  CandidateSet::LoadCached(found, options);
  EXPECT_FALSE(found[0].figures);
  EXPECT_TRUE(found[1].figures);
  std::ofstream(CandidateSet::LevelFile(found[1])) << "{\"seed\": 102, \"changed\": true}";
  found[1].figures.reset();
  CandidateSet::LoadCached(found, options);
  EXPECT_FALSE(found[1].figures);
  CandidateSet::LoadCached(found, Games(4));
  EXPECT_FALSE(found[1].figures);
}

TEST(CandidateSet, OffersNeighbouringSlotsBoardsButNeverTheHandMadeOnes) {
  ScratchDir dir("picker-offers");
  auto candidate = [&](int slot, bool measured) {
    CandidateSet::Candidate c{slot, dir.Dir() / std::to_string(slot), "seed-1", std::nullopt};
    if (measured) c.figures = Row(slot);
    return c;
  };
  const std::vector<CandidateSet::Candidate> all{candidate(10, true), candidate(12, true), candidate(15, true),
                                                 candidate(16, false), candidate(30, true)};
  const auto offers = CandidateSet::Offers(all, 11, 3);
  auto slotsOffered = [&](int slot) {
    std::vector<int> slots;
    for (const CandidateSet::Candidate* c : offers.at(slot)) slots.push_back(c->slot);
    return slots;
  };
  EXPECT_EQ(slotsOffered(10), std::vector<int>{10});
  EXPECT_EQ(slotsOffered(12), (std::vector<int>{12, 15}));
  EXPECT_EQ(slotsOffered(15), (std::vector<int>{15, 12}));
  EXPECT_EQ(slotsOffered(30), std::vector<int>{30});
  EXPECT_FALSE(offers.count(16)) << "an unmeasured candidate is offered nowhere";

  // A board taken into another slot is renamed for it, proof and all.
  const CandidateSet::Candidate& from = all[2];
  std::filesystem::create_directories(from.folder / "Levels");
  std::filesystem::create_directories(from.folder / "Scripts");
  std::ofstream(from.folder / "Levels" / "15.json") << "{\"board\": 15}";
  std::ofstream(from.folder / "Scripts" / "15.play") << "# proof of 15";
  CandidateSet::Place(from, 12, dir.Dir() / "12" / "picked");
  EXPECT_EQ(LevelAnalyser::ReadFile(dir.Dir() / "12" / "picked" / "Levels" / "12.json"), "{\"board\": 15}");
  EXPECT_EQ(LevelAnalyser::ReadFile(dir.Dir() / "12" / "picked" / "Scripts" / "12.play"), "# proof of 15");
}

// ---- The tables in the documentation ----

TEST(TableReport, SummarisesBandsAndListsEveryLevel) {
  std::vector<LevelFigures> rows{Row(9), Row(10), Row(11)};
  rows[0].random.wins = 20, rows[1].random.wins = 0;  // band 1-10: 20/20 and 0/20
  rows[2].shortestWin = -1, rows[2].careful.medianWinSeconds = -1;
  const std::string bands = TableReport::Bands(rows);
  EXPECT_NE(bands.find("| 9–10 | 50 % | 95 % |"), std::string::npos) << bands;
  EXPECT_NE(bands.find("| 11–11 | 50 % |"), std::string::npos) << bands;
  const std::string levels = TableReport::PerLevel(rows);
  EXPECT_NE(levels.find("| 9 | 3 | 6 | 5 | 30 | 0 | 0 | 6 | 20/20 | 19/20 | 22 s | 0 |"), std::string::npos) << levels;
  EXPECT_NE(levels.find("| 11 | 3 | 6 | 5 | 30 | 0 | 0 | – | 10/20 | 19/20 | – | 0 |"), std::string::npos) << levels;
}

TEST(TableReport, ReplacesOnlyWhatLiesBetweenItsMarkers) {
  const std::string before =
      std::string("# Levels\nText.\n") + TableReport::kBegin + "\nold table\n" + TableReport::kEnd + "\nMore.\n";
  const std::optional<std::string> after = TableReport::Replace(before, "\nnew table\n");
  ASSERT_TRUE(after);
  EXPECT_EQ(*after,
            std::string("# Levels\nText.\n") + TableReport::kBegin + "\nnew table\n" + TableReport::kEnd + "\nMore.\n");
  EXPECT_EQ(TableReport::Current(*after), "\nnew table\n");
  EXPECT_FALSE(TableReport::Replace("# Levels\nno markers\n", "x"));
  EXPECT_FALSE(TableReport::Current(std::string(TableReport::kEnd) + TableReport::kBegin));
}

// ---- The picture ----

TEST(CurvePicture, WritesAPngOfItsSize) {
  ScratchDir out("picture");
  const std::filesystem::path file = out.Dir() / "curve.png";
  ASSERT_TRUE(CurvePicture::Write(GoodCampaign(), file));
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), CurvePicture::kWidth);
  EXPECT_EQ(cairo_image_surface_get_height(png), CurvePicture::kHeight);
  cairo_surface_destroy(png);
  EXPECT_FALSE(CurvePicture::Write(GoodCampaign(), out.Dir() / "no such folder" / "curve.png"));
}

// Each player's line is drawn in its own colour at its own height: the random player winning half
// of levels 1-20 and none after, the lookahead player all of them.
TEST(CurvePicture, DrawsEveryPlayersCurveInItsOwnColour) {
  ScratchDir out("players");
  const std::filesystem::path file = out.Dir() / "players.png";
  std::vector<PlayerReport::Row> rows;
  for (int level = 1; level <= 40; ++level)
    for (Playout::Player p : {Playout::Player::Random, Playout::Player::Lookahead}) {
      PlayerReport::Row r;
      r.level = level, r.player = p;
      r.figures.games = 6;
      r.figures.wins = p == Playout::Player::Lookahead ? 6 : level <= 20 ? 3 : 0;
      rows.push_back(r);
    }
  ASSERT_TRUE(CurvePicture::WritePlayers(rows, file));
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(png);
  const unsigned char* data = cairo_image_surface_get_data(png);
  const int stride = cairo_image_surface_get_stride(png), width = cairo_image_surface_get_width(png);
  // Counts the pixels of a row band that are mostly red (the random player) and mostly green.
  auto count = [&](int top, int bottom, int fromX, int toX, bool red) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = std::max(0, fromX); x < std::min(width, toX); ++x) {
        const unsigned char* px = data + y * stride + x * 4;  // B, G, R, A
        n += red ? px[2] > 180 && px[1] < 110 && px[0] < 110 : px[1] > 120 && px[2] < 90 && px[0] < 110;
      }
    return n;
  };
  const int top = 50, bottom = CurvePicture::kHeight - 60;
  const int firstHalf = 70 + (CurvePicture::kWidth - 140) / 4, secondHalf = 70 + 3 * (CurvePicture::kWidth - 140) / 4;
  const int middle = (top + bottom) / 2;
  EXPECT_GT(count(middle - 3, middle + 3, firstHalf - 40, firstHalf + 40, true), 0) << "random halfway up on 1-20";
  EXPECT_EQ(count(middle - 3, middle + 3, secondHalf - 40, secondHalf + 40, true), 0) << "and not after";
  EXPECT_GT(count(bottom - 3, bottom + 3, secondHalf - 40, secondHalf + 40, true), 0) << "random at the foot on 21-40";
  EXPECT_GT(count(top - 3, top + 3, secondHalf - 40, secondHalf + 40, false), 0) << "lookahead at the top";
  cairo_surface_destroy(png);
}

}  // namespace
