#pragma once
#include <vector>

#include "tools/level_analyser/board_model.h"

// Searches a level's logical model: the shortest win (A*, counting the bolts still in planks as
// the moves that remain at least), and, when the reachable states are few enough to list, how
// many of them can no longer be won and in how many orders the planks can come down in a win.
class WinSearch {
 public:
  struct Limits {
    int shortestStates = 300000;  // states A* may open before it gives up
    int listedStates = 60000;     // states listed to find the dead ends
    int orderStates = 5000;       // states for which the winning orders are counted
  };
  struct Result {
    int shortest = -1;        // moves of the shortest win; -1 when none was found
    bool unwinnable = false;  // the search ran out of states without a win
    std::vector<BoardModel::Move> plan;
    int states = -1;         // reachable states; -1 when too many to list
    int deadEndStates = -1;  // reachable states from which no win is left
    int winningOrders = -1;  // distinct orders of plank falls over all wins; -1 when not counted
  };

  static Result Search(const BoardModel& model) { return Search(model, Limits{}); }
  static Result Search(const BoardModel& model, const Limits& limits);
  // Only the shortest win from `state`, opening at most `maxStates` states.
  static Result ShortestFrom(const BoardModel& model, const BoardModel::State& state, int maxStates);

  // Whether `state` can still be won: decided when the search ends within `maxStates` states.
  enum class Outlook { Winnable, Lost, Unknown };
  static Outlook Winnable(const BoardModel& model, const BoardModel::State& state, int maxStates);

  // Whether any plank can still come down from `state`: the moves that drop none are followed
  // until one does or none is left, within `maxStates` states; past that the rule decides. A
  // lock shut for good is a dead end even while other planks can still come down.
  struct Judgement {
    DeadEndRule::Verdict verdict = DeadEndRule::Verdict::Open;
    bool bySearch = false;
  };
  static Judgement DeadEnd(const BoardModel& model, const BoardModel::State& state, int maxStates);
  static constexpr int kDeadEndStates = 4000;

  // A position the level's moves can reach: the fewest moves that reach it from the start, and
  // the shortest win from there (none when it is lost).
  struct Line {
    std::vector<BoardModel::Move> reach;
    std::vector<BoardModel::Move> win;
    bool lost = false;
  };
  // Every state the level's moves can reach, when at most `limit` of them: how many there are,
  // how many are lost, and the `count` furthest from a win (the lost ones first).
  struct Survey {
    bool complete = false;
    int states = 0;
    int lost = 0;
    std::vector<Line> worst;
  };
  static Survey Worst(const BoardModel& model, int count, int limit);

 private:
  struct Edge {
    int to = 0;
    unsigned fell = 0;  // the planks that came down on this move
  };
  struct Graph {
    std::vector<BoardModel::State> states;
    std::vector<std::vector<Edge>> edges;
    bool complete = false;
  };

  static void Shortest(const BoardModel& model, const BoardModel::State& start, int maxStates, Result& result);
  static Graph List(const BoardModel& model, int limit);
  static int DeadEnds(const BoardModel& model, const Graph& graph);
  // Moves to the nearest win from every listed state; -1 where none is left.
  static std::vector<int> MovesToWin(const BoardModel& model, const Graph& graph);
  static int WinningOrders(const BoardModel& model, const Graph& graph);
  static unsigned Fell(const BoardModel::State& before, const BoardModel::State& after);
};
