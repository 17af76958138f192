#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/dead_end_rule.h"
#include "game/level_template.h"
#include "tests/tools/fixture_content.h"
#include "tools/level_analyser/board_model.h"
#include "tools/level_analyser/level_analyser.h"
#include "tools/level_analyser/live_board.h"
#include "tools/level_analyser/playout.h"
#include "tools/level_analyser/win_search.h"
#include "tools/level_gen/game_session.h"

namespace {

using engine::Vec2;
using Verdict = DeadEndRule::Verdict;

using testing_support::FixtureContent;
LevelTemplate Template(const std::string& name) { return testing_support::LevelFixtureTemplate(name); }

int HoleAt(const BoardModel& model, Vec2 at) {
  for (int h = 0; h < model.HoleCount(); ++h)
    if ((model.HoleAt(h) - at).Length() < 0.01f) return h;
  ADD_FAILURE() << "no hole at " << at.x << ", " << at.y;
  return 0;
}

// ---- Dead ends on fixture boards, in the model ----

struct Board {
  std::string fixture;
  std::vector<std::pair<Vec2, Vec2>> moves;
  Verdict expected;
  WinSearch::Outlook outlook;
};

TEST(DeadEndSearch, JudgesFixtureBoards) {
  const std::vector<Board> boards = {
      // The upper plank left hanging covers the hole the lower one frees.
      {"dead_end", {{{-1, 0}, {-3, 3}}, {{1, -1.5f}, {-1, 0}}}, Verdict::NoMove, WinSearch::Outlook::Lost},
      // Hanging from its left bolt, the upper plank drops beside the key.
      {"lock_trap", {{{0, 3}, {-3, 5.5f}}}, Verdict::Lock, WinSearch::Outlook::Lost},
      {"room_trap", {}, Verdict::Room, WinSearch::Outlook::Lost},
      {"room_trap", {{{-1, 0}, {0, 0}}}, Verdict::Room, WinSearch::Outlook::Lost},
      {"dead_end", {}, Verdict::Open, WinSearch::Outlook::Winnable},
      {"lock_trap", {{{-2, 3}, {-3, 5.5f}}}, Verdict::Open, WinSearch::Outlook::Winnable},
      {"room_spare", {}, Verdict::Open, WinSearch::Outlook::Winnable},
  };
  for (const Board& b : boards) {
    const BoardModel model(Template(b.fixture));
    BoardModel::State state = model.Start();
    for (const auto& [from, to] : b.moves) state = model.Apply(state, {HoleAt(model, from), HoleAt(model, to)});
    const WinSearch::Judgement judged = WinSearch::DeadEnd(model, state, WinSearch::kDeadEndStates);
    EXPECT_EQ(judged.verdict, b.expected)
        << b.fixture << " after " << b.moves.size() << " moves: " << DeadEndRule::Name(judged.verdict);
    EXPECT_TRUE(judged.bySearch) << b.fixture;
    EXPECT_EQ(WinSearch::Winnable(model, state, 10000), b.outlook) << b.fixture;
  }
}

TEST(DeadEndSearch, TheRuleAgreesWhereTheBoardStaysPut) {
  const BoardModel trap(Template("room_trap"));
  const DeadEndRule::Position position = trap.RulePosition(trap.Start());
  ASSERT_EQ(position.planksUp.size(), 1u);
  EXPECT_EQ(position.planksUp[0].bolts, 2);
  EXPECT_EQ(position.planksUp[0].room, 0);  // the only free place is the plank's own hole
  EXPECT_EQ(position.legalMoves, 2);
  EXPECT_EQ(DeadEndRule::Judge(position), Verdict::Room);
  const BoardModel lock(Template("lock_trap"));
  const BoardModel::State locked = lock.Apply(lock.Start(), {HoleAt(lock, {0, 3}), HoleAt(lock, {-3, 5.5f})});
  EXPECT_TRUE(lock.LockShutForGood(locked));
  EXPECT_FALSE(lock.LockShutForGood(lock.Start()));
  EXPECT_EQ(DeadEndRule::Judge(lock.RulePosition(locked)), Verdict::Lock);
}

TEST(DeadEndSearch, SearchOverrulesTheRuleWhereASwingMakesRoom) {
  // Two bolts, one place outside the plank: the rule sees a trap, but off one bolt the plank
  // swings down and uncovers its own holes.
  const BoardModel model(Template("room_spare"));
  EXPECT_EQ(DeadEndRule::Judge(model.RulePosition(model.Start())), Verdict::Room);
  EXPECT_EQ(WinSearch::DeadEnd(model, model.Start(), WinSearch::kDeadEndStates).verdict, Verdict::Open);
  // With no states to spend, the rule is all there is.
  const WinSearch::Judgement blind = WinSearch::DeadEnd(model, model.Start(), 0);
  EXPECT_FALSE(blind.bySearch);
  EXPECT_EQ(blind.verdict, Verdict::Room);
}

// Every position a level's moves reach, furthest from a win first: a lost one comes with the
// moves that reach it, a winnable one with those that win from there.
TEST(DeadEndSearch, WorstPositionsComeWithTheWayThereAndTheWayOut) {
  const auto play = [](const BoardModel& model, const std::vector<BoardModel::Move>& moves, BoardModel::State state) {
    for (const BoardModel::Move& m : moves) state = model.Apply(state, m);
    return state;
  };
  const BoardModel trap(Template("dead_end"));
  const WinSearch::Survey lost = WinSearch::Worst(trap, 3, 10000);
  ASSERT_TRUE(lost.complete);
  EXPECT_GT(lost.lost, 0);
  ASSERT_FALSE(lost.worst.empty());
  EXPECT_TRUE(lost.worst[0].lost);
  EXPECT_TRUE(lost.worst[0].win.empty());
  EXPECT_EQ(WinSearch::Winnable(trap, play(trap, lost.worst[0].reach, trap.Start()), 10000), WinSearch::Outlook::Lost);

  const BoardModel spare(Template("room_spare"));
  const WinSearch::Survey all = WinSearch::Worst(spare, 1000, 10000);
  ASSERT_TRUE(all.complete);
  EXPECT_EQ(all.lost, 0);
  ASSERT_EQ(static_cast<int>(all.worst.size()), all.states);
  for (size_t i = 0; i < all.worst.size(); ++i) {
    const WinSearch::Line& line = all.worst[i];
    EXPECT_FALSE(line.lost);
    EXPECT_TRUE(spare.Won(play(spare, line.win, play(spare, line.reach, spare.Start())))) << "position " << i;
    if (i > 0) {
      EXPECT_LE(line.win.size(), all.worst[i - 1].win.size()) << "position " << i;
    }
  }
  EXPECT_TRUE(all.worst.back().win.empty()) << "a won position is nearest";
  EXPECT_FALSE(WinSearch::Worst(spare, 3, 1).complete) << "more positions than the limit";
}

// ---- The same in the real game ----

TEST(DeadEndSearch, LiveBoardMapsOntoTheModelAndFindsTheRoomTrap) {
  const FixtureContent content("dead-end-test", "room_trap");
  GameSession game(content.Dir(), 50);
  game.Frames(Playout::kMoveFrames);
  const BoardModel model(content.Level());
  const LiveBoard board(content.Level());
  const std::optional<BoardModel::State> state = board.ModelState(model);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->Key(), model.Start().Key());
  EXPECT_EQ(board.Moves().size(), 2u);
  const WinSearch::Judgement judged = board.DeadEnd(model);
  EXPECT_EQ(judged.verdict, Verdict::Room);
  EXPECT_TRUE(judged.bySearch);
  EXPECT_EQ(DeadEndRule::Judge(board.RulePosition()), Verdict::Room);
}

}  // namespace
