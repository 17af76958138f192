#include "tools/level_analyser/win_search.h"

#include <algorithm>
#include <deque>
#include <queue>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

namespace {

int DownCount(const BoardModel::State& s) {
  int n = 0;
  for (const BoardModel::Pose& p : s.planks) n += p.place == BoardModel::Place::Down;
  return n;
}

// More orders than this are not told apart: the figure only has to say "many".
constexpr size_t kOrderCap = 100000;

}  // namespace

// Bit p stands for plank p, so planks 0 and 2 coming down together give 5. The mask has room for
// as many planks as an unsigned has bits.
unsigned WinSearch::Fell(const BoardModel::State& before, const BoardModel::State& after) {
  unsigned fell = 0;
  for (size_t p = 0; p < after.planks.size(); ++p)
    if (after.planks[p].place == BoardModel::Place::Down && before.planks[p].place != BoardModel::Place::Down)
      fell |= 1u << p;
  return fell;
}

WinSearch::Result WinSearch::Search(const BoardModel& model, const Limits& limits) {
  Result result;
  Shortest(model, model.Start(), limits.shortestStates, result);
  const Graph graph = List(model, limits.listedStates);
  if (!graph.complete) return result;
  result.states = static_cast<int>(graph.states.size());
  result.deadEndStates = DeadEnds(model, graph);
  if (result.states <= limits.orderStates) result.winningOrders = WinningOrders(model, graph);
  return result;
}

WinSearch::Result WinSearch::ShortestFrom(const BoardModel& model, const BoardModel::State& state, int maxStates) {
  Result result;
  Shortest(model, state, maxStates, result);
  return result;
}

WinSearch::Outlook WinSearch::Winnable(const BoardModel& model, const BoardModel::State& state, int maxStates) {
  const Result r = ShortestFrom(model, state, maxStates);
  if (r.shortest >= 0) return Outlook::Winnable;
  return r.unwinnable ? Outlook::Lost : Outlook::Unknown;
}

WinSearch::Judgement WinSearch::DeadEnd(const BoardModel& model, const BoardModel::State& state, int maxStates) {
  using Verdict = DeadEndRule::Verdict;
  if (model.Won(state)) return {Verdict::Open, true};
  // Other planks may still come down, but not the one the lock holds: the level is lost as surely.
  if (model.LockShutForGood(state)) return {Verdict::Lock, true};
  const int down = BoardModel::PlanksDown(state);
  // The kind of a dead end is read from the position itself: no move, a lock, or only room.
  const auto kind = [&]() {
    const DeadEndRule::Position position = model.RulePosition(state);
    if (position.legalMoves == 0) return Verdict::NoMove;
    for (const DeadEndRule::Plank& p : position.planksUp)
      if (p.lockedBolt) return Verdict::Lock;
    return Verdict::Room;
  };
  std::unordered_map<std::string, bool> seen{{state.Key(), true}};
  std::deque<BoardModel::State> queue{state};
  while (!queue.empty()) {
    if (static_cast<int>(seen.size()) > maxStates) return {DeadEndRule::Judge(model.RulePosition(state)), false};
    const BoardModel::State here = std::move(queue.front());
    queue.pop_front();
    for (const BoardModel::Move& move : model.Moves(here)) {
      BoardModel::State next = model.Apply(here, move);
      if (BoardModel::PlanksDown(next) > down) return {Verdict::Open, true};
      if (seen.emplace(next.Key(), true).second) queue.push_back(std::move(next));
    }
  }
  return {kind(), true};
}

void WinSearch::Shortest(const BoardModel& model, const BoardModel::State& start, int maxStates, Result& result) {
  struct Node {
    BoardModel::State state;
    int parent;
    BoardModel::Move move;
    int moves;
  };
  std::vector<Node> nodes{{start, -1, {}, 0}};
  std::unordered_map<std::string, int> seen{{nodes[0].state.Key(), 0}};
  // (estimate, moves so far, node): among equal estimates the deeper and then the older first,
  // so the search is the same on every run.
  using Entry = std::tuple<int, int, int>;
  auto later = [](const Entry& a, const Entry& b) {
    if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) > std::get<0>(b);
    if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) < std::get<1>(b);
    return std::get<2>(a) > std::get<2>(b);
  };
  std::priority_queue<Entry, std::vector<Entry>, decltype(later)> open(later);
  open.emplace(model.BoltsStillHolding(nodes[0].state), 0, 0);
  std::vector<bool> closed(1, false);
  while (!open.empty()) {
    const int id = std::get<2>(open.top());
    open.pop();
    if (closed[static_cast<size_t>(id)]) continue;
    closed[static_cast<size_t>(id)] = true;
    if (model.Won(nodes[static_cast<size_t>(id)].state)) {
      result.shortest = nodes[static_cast<size_t>(id)].moves;
      for (int n = id; nodes[static_cast<size_t>(n)].parent >= 0; n = nodes[static_cast<size_t>(n)].parent)
        result.plan.push_back(nodes[static_cast<size_t>(n)].move);
      std::reverse(result.plan.begin(), result.plan.end());
      return;
    }
    if (static_cast<int>(nodes.size()) > maxStates) return;
    const BoardModel::State state = nodes[static_cast<size_t>(id)].state;
    const int moves = nodes[static_cast<size_t>(id)].moves + 1;
    for (const BoardModel::Move& move : model.Moves(state)) {
      BoardModel::State next = model.Apply(state, move);
      const auto [it, fresh] = seen.emplace(next.Key(), static_cast<int>(nodes.size()));
      const int estimate = moves + model.BoltsStillHolding(next);
      if (fresh) {
        nodes.push_back({std::move(next), id, move, moves});
        closed.push_back(false);
      } else {
        // The estimate drops by at most one a move, so a state once opened has its shortest way;
        // one still waiting may have been reached the long way round first.
        Node& known = nodes[static_cast<size_t>(it->second)];
        if (closed[static_cast<size_t>(it->second)] || known.moves <= moves) continue;
        known.parent = id, known.move = move, known.moves = moves;
      }
      open.emplace(estimate, moves, it->second);
    }
  }
  result.unwinnable = true;
}

WinSearch::Graph WinSearch::List(const BoardModel& model, int limit) {
  Graph graph;
  std::unordered_map<std::string, int> seen;
  graph.states.push_back(model.Start());
  seen.emplace(graph.states[0].Key(), 0);
  // The vector serves as its own queue: states appended in the body are visited by later rounds,
  // until none is new.
  for (size_t i = 0; i < graph.states.size(); ++i) {
    if (static_cast<int>(graph.states.size()) > limit) return graph;
    std::vector<Edge> edges;
    const BoardModel::State state = graph.states[i];
    // Play ends at a win, so a won state gets no outgoing edges. Its empty list is still stored,
    // to keep edges[i] in step with states[i].
    if (!model.Won(state))
      for (const BoardModel::Move& move : model.Moves(state)) {
        BoardModel::State next = model.Apply(state, move);
        const auto [it, fresh] = seen.emplace(next.Key(), static_cast<int>(graph.states.size()));
        edges.push_back({it->second, Fell(state, next)});
        if (fresh) graph.states.push_back(std::move(next));
      }
    graph.edges.push_back(std::move(edges));
  }
  graph.complete = true;
  return graph;
}

std::vector<int> WinSearch::MovesToWin(const BoardModel& model, const Graph& graph) {
  const size_t n = graph.states.size();
  std::vector<std::vector<int>> back(n);
  for (size_t from = 0; from < n; ++from)
    for (const Edge& e : graph.edges[from]) back[static_cast<size_t>(e.to)].push_back(static_cast<int>(from));
  std::vector<int> moves(n, -1);
  std::deque<int> queue;
  for (size_t s = 0; s < n; ++s)
    if (model.Won(graph.states[s])) moves[s] = 0, queue.push_back(static_cast<int>(s));
  while (!queue.empty()) {
    const int s = queue.front();
    queue.pop_front();
    for (int from : back[static_cast<size_t>(s)])
      if (moves[static_cast<size_t>(from)] < 0)
        moves[static_cast<size_t>(from)] = moves[static_cast<size_t>(s)] + 1, queue.push_back(from);
  }
  return moves;
}

int WinSearch::DeadEnds(const BoardModel& model, const Graph& graph) {
  const std::vector<int> moves = MovesToWin(model, graph);
  return static_cast<int>(std::count(moves.begin(), moves.end(), -1));
}

WinSearch::Survey WinSearch::Worst(const BoardModel& model, int count, int limit) {
  Survey survey;
  const Graph graph = List(model, limit);
  if (!graph.complete) return survey;
  survey.complete = true;
  const size_t n = graph.states.size();
  survey.states = static_cast<int>(n);
  const std::vector<int> toWin = MovesToWin(model, graph);
  survey.lost = static_cast<int>(std::count(toWin.begin(), toWin.end(), -1));
  // The listing runs breadth first, so the first edge met into a state is on a shortest way to it.
  // A state's edges follow the order of its moves, which is how a move is found again.
  struct Step {
    int from = -1;
    BoardModel::Move move;
  };
  std::vector<Step> reachedBy(n);
  const auto movesOf = [&](size_t s) {
    return model.Won(graph.states[s]) ? std::vector<BoardModel::Move>{} : model.Moves(graph.states[s]);
  };
  for (size_t s = 0; s < n; ++s) {
    const std::vector<BoardModel::Move> moves = movesOf(s);
    for (size_t k = 0; k < graph.edges[s].size(); ++k) {
      const size_t to = static_cast<size_t>(graph.edges[s][k].to);
      if (to != 0 && reachedBy[to].from < 0) reachedBy[to] = {static_cast<int>(s), moves[k]};
    }
  }
  std::vector<int> order(n);
  for (size_t s = 0; s < n; ++s) order[s] = static_cast<int>(s);
  const auto distance = [&](int s) {
    return toWin[static_cast<size_t>(s)] < 0 ? 1 << 30 : toWin[static_cast<size_t>(s)];
  };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return distance(a) > distance(b); });
  order.resize(std::min(n, static_cast<size_t>(std::max(count, 0))));
  for (int s : order) {
    Line line;
    line.lost = toWin[static_cast<size_t>(s)] < 0;
    for (int at = s; at != 0; at = reachedBy[static_cast<size_t>(at)].from)
      line.reach.push_back(reachedBy[static_cast<size_t>(at)].move);
    std::reverse(line.reach.begin(), line.reach.end());
    for (size_t at = static_cast<size_t>(s); !line.lost && toWin[at] > 0;) {
      const std::vector<BoardModel::Move> moves = movesOf(at);
      for (size_t k = 0; k < graph.edges[at].size(); ++k) {
        const size_t to = static_cast<size_t>(graph.edges[at][k].to);
        if (toWin[to] != toWin[at] - 1) continue;
        line.win.push_back(moves[k]);
        at = to;
        break;
      }
    }
    survey.worst.push_back(std::move(line));
  }
  return survey;
}

int WinSearch::WinningOrders(const BoardModel& model, const Graph& graph) {
  const size_t n = graph.states.size();
  // A move that drops planks only ever adds to those down, so states with more planks down are
  // settled first; a state's orders are those of the drops it can reach without dropping any.
  std::vector<int> byDown(n);
  for (size_t s = 0; s < n; ++s) byDown[s] = static_cast<int>(s);
  std::stable_sort(byDown.begin(), byDown.end(), [&](int a, int b) {
    return DownCount(graph.states[static_cast<size_t>(a)]) > DownCount(graph.states[static_cast<size_t>(b)]);
  });
  std::vector<std::set<std::string>> orders(n);
  for (int s : byDown) {
    std::set<std::string>& mine = orders[static_cast<size_t>(s)];
    if (model.Won(graph.states[static_cast<size_t>(s)])) {
      mine.insert("");
      continue;
    }
    std::vector<bool> reached(n, false);
    std::deque<int> queue{s};
    reached[static_cast<size_t>(s)] = true;
    while (!queue.empty() && mine.size() < kOrderCap) {
      const int r = queue.front();
      queue.pop_front();
      for (const Edge& e : graph.edges[static_cast<size_t>(r)]) {
        if (e.fell == 0) {
          if (!reached[static_cast<size_t>(e.to)]) reached[static_cast<size_t>(e.to)] = true, queue.push_back(e.to);
          continue;
        }
        const std::string step = std::to_string(e.fell) + ",";
        for (const std::string& rest : orders[static_cast<size_t>(e.to)]) mine.insert(step + rest);
      }
    }
  }
  return static_cast<int>(orders[0].size());
}
