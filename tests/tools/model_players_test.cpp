#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/level_template.h"
#include "tests/tools/fixture_content.h"
#include "tools/level_analyser/board_model.h"
#include "tools/level_analyser/level_analyser.h"
#include "tools/level_analyser/player_report.h"
#include "tools/level_analyser/playout.h"
#include "tools/level_analyser/win_search.h"
#include "tools/level_gen/game_session.h"

namespace {

using engine::Vec2;
using Player = Playout::Player;

using testing_support::FixtureContent;

Playout::Outcome Play(const FixtureContent& content, Player player, int game) {
  return Playout::PlayFresh(content.Dir(), 50, content.Level(), player, Playout::GameSeed(1, 50, player, game));
}
LevelTemplate Template(const std::string& name) { return testing_support::LevelFixtureTemplate(name); }

// ---- The players on tiny fixtures ----

TEST(ModelPlayers, HabitPlayerNeverWastesAMoveOnAParkedBolt) {
  const FixtureContent content("players-test", "dead_end");
  for (int g = 0; g < 6; ++g) {
    const Playout::Outcome o = Play(content, Player::Habit, g);
    EXPECT_EQ(o.end, Playout::End::Won) << "game " << g;
    // The four moves of the shortest win, each out of the emptier plank; then, the last plank
    // still on its way to the wall, only a parked bolt is left to move.
    EXPECT_GE(o.moves, 4) << "game " << g;
    EXPECT_LE(o.moves, 5) << "game " << g;
  }
}

TEST(ModelPlayers, LookaheadPlayerSeesTheLockTrapTheHabitPlayerWalksInto) {
  const FixtureContent content("players-test", "lock_trap");
  int habitLocks = 0;
  for (int g = 0; g < 8; ++g) {
    const Playout::Outcome look = Play(content, Player::Lookahead, g);
    EXPECT_EQ(look.end, Playout::End::Won) << "game " << g;
    habitLocks += Play(content, Player::Habit, g).end == Playout::End::Lock;
  }
  EXPECT_GT(habitLocks, 0);
}

TEST(ModelPlayers, SolverPlaysTheShortestWin) {
  for (const std::string name : {"lock_trap", "dead_end", "two_orders"}) {
    const FixtureContent content("players-test", name);
    const int shortest = WinSearch::Search(BoardModel(content.Level())).shortest;
    for (int g = 0; g < 3; ++g) {
      const Playout::Outcome o = Play(content, Player::Solver, g);
      EXPECT_EQ(o.end, Playout::End::Won) << name << " game " << g;
      // The plan's moves, and at most one more while the last plank is on its way to the wall.
      EXPECT_GE(o.moves, shortest) << name << " game " << g;
      EXPECT_LE(o.moves, shortest + 1) << name << " game " << g;
    }
  }
}

TEST(ModelPlayers, StrongerPlayersStopAtARoomTrapTheTablesPlayersPlayOn) {
  const FixtureContent content("players-test", "room_trap");
  for (Player p : {Player::Habit, Player::Lookahead, Player::Solver}) {
    const Playout::Outcome o = Play(content, p, 0);
    EXPECT_EQ(o.end, Playout::End::Room) << Playout::Name(p);
    EXPECT_EQ(o.moves, 0) << Playout::Name(p);
  }
  // The table's players keep their old dead ends: with moves left they play the clock down.
  const Playout::Outcome careful = Play(content, Player::Careful, 0);
  EXPECT_EQ(careful.end, Playout::End::TimeUp);
  EXPECT_GT(careful.moves, 10);
}

TEST(ModelPlayers, SameSeedSameGameEvenWhenMovesAreTriedInCopies) {
  const FixtureContent content("players-test", "lock_trap");
  const Playout::Outcome a = Play(content, Player::Lookahead, 3), b = Play(content, Player::Lookahead, 3);
  EXPECT_EQ(a.end, b.end);
  EXPECT_EQ(a.moves, b.moves);
  EXPECT_FLOAT_EQ(a.secondsUsed, b.secondsUsed);
}

// ---- The report ----

TEST(PlayerReport, CountsSameLayerStacksAndCarriesRowsAcrossProcesses) {
  // dead_end: two layers, nothing stacked; two_orders and room_trap: one plank or one a layer.
  EXPECT_EQ(PlayerReport::SameLayerStacks(Template("dead_end")), 0);
  LevelTemplate stacked = Template("dead_end");
  stacked.planks[1].layer = stacked.planks[0].layer;  // x from -1.5..1.5 over 0.5..3.5
  EXPECT_EQ(PlayerReport::SameLayerStacks(stacked), 1);
  stacked.planks[1].start.x += 2, stacked.planks[1].end.x += 2;  // now only 0.5 of wood across
  EXPECT_EQ(PlayerReport::SameLayerStacks(stacked), 0);

  PlayerReport::Row row;
  row.level = 37, row.player = Player::Lookahead, row.stacks = 4;
  row.figures.games = 6, row.figures.wins = 5, row.figures.medianWinSeconds = 21.5;
  row.figures.deadEnds = 1, row.figures.roomDeadEnds = 1, row.figures.medianWinMoves = 24;
  const PlayerReport::Row back = PlayerReport::FromLine(PlayerReport::ToLine(row));
  EXPECT_EQ(back.level, 37);
  EXPECT_EQ(back.player, Player::Lookahead);
  EXPECT_EQ(back.figures.wins, 5);
  EXPECT_EQ(back.figures.roomDeadEnds, 1);
  EXPECT_DOUBLE_EQ(back.figures.medianWinSeconds, 21.5);
  EXPECT_DOUBLE_EQ(back.figures.medianWinMoves, 24);
  // Its 24 moves at one every 1.5 s would use 36 s of the 90.
  const std::string bands = PlayerReport::Bands({back}, 90);
  EXPECT_NE(bands.find("| 37–37 | lookahead | 6 | 83 % | 17 % | 0 | 1 | 22 s (24 %) | 36 s (40 %) | 0/1 | 4.0 |"),
            std::string::npos)
      << bands;
}

}  // namespace
