#include "game/win_proof.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <queue>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "game/logic_board.h"

namespace {

using State = LogicBoard::State;

// Why no plank can come down from the start, when none can: the moves that drop nothing are
// followed until one drops a plank (then there is no such reason) or none is left.
std::string StartReason(const LogicBoard& board, const LevelTemplate& level) {
  const State start = board.Start();
  bool lockedBolt = false;
  for (const LevelTemplate::Bolt& b : level.bolts) lockedBolt = lockedBolt || b.locked;
  if (lockedBolt && level.keys.empty()) return "a lock can never open: there are locked bolts and no key";
  if (board.LockShutForGood(start)) return "a lock can never open: no plank that can fall passes a key";
  if (board.Moves(start).empty()) return "no bolt can move at the start: no free hole to put it in";
  std::unordered_set<std::string> seen{start.Key()};
  std::deque<State> queue{start};
  while (!queue.empty() && seen.size() < 20000) {
    const State here = std::move(queue.front());
    queue.pop_front();
    for (const LogicBoard::Move& move : board.Moves(here)) {
      State next = board.Apply(here, move);
      if (LogicBoard::PlanksDown(next) > 0) return "";
      if (seen.insert(next.Key()).second) queue.push_back(std::move(next));
    }
  }
  return queue.empty() ? "no plank can come down from the start: every bolt that moves has a plank still holding it"
                       : "";
}

// The shortest win, or none; `opened` says how far the search went.
bool Shortest(const LogicBoard& board, int mostStates, std::vector<LogicBoard::Move>& plan, int& opened,
              bool& exhausted) {
  struct Node {
    State state;
    int parent;
    LogicBoard::Move move;
    int moves;
  };
  std::vector<Node> nodes{{board.Start(), -1, {}, 0}};
  std::unordered_map<std::string, int> seen{{nodes[0].state.Key(), 0}};
  // (estimate, moves so far, node): among equal estimates the deeper and then the older first,
  // so the search, and so the proof, is the same on every run.
  using Entry = std::tuple<int, int, int>;
  auto later = [](const Entry& a, const Entry& b) {
    if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) > std::get<0>(b);
    if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) < std::get<1>(b);
    return std::get<2>(a) > std::get<2>(b);
  };
  std::priority_queue<Entry, std::vector<Entry>, decltype(later)> open(later);
  open.emplace(board.BoltsStillHolding(nodes[0].state), 0, 0);
  std::vector<bool> closed(1, false);
  exhausted = false;
  while (!open.empty()) {
    const int id = std::get<2>(open.top());
    open.pop();
    if (closed[static_cast<size_t>(id)]) continue;
    closed[static_cast<size_t>(id)] = true;
    opened = static_cast<int>(nodes.size());
    if (board.Won(nodes[static_cast<size_t>(id)].state)) {
      for (int n = id; nodes[static_cast<size_t>(n)].parent >= 0; n = nodes[static_cast<size_t>(n)].parent)
        plan.push_back(nodes[static_cast<size_t>(n)].move);
      std::reverse(plan.begin(), plan.end());
      return true;
    }
    if (static_cast<int>(nodes.size()) > mostStates) return false;
    const State state = nodes[static_cast<size_t>(id)].state;
    const int moves = nodes[static_cast<size_t>(id)].moves + 1;
    for (const LogicBoard::Move& move : board.Moves(state)) {
      State next = board.Apply(state, move);
      const auto [it, fresh] = seen.emplace(next.Key(), static_cast<int>(nodes.size()));
      const int estimate = moves + board.BoltsStillHolding(next);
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
  exhausted = true;
  return false;
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::fabs(value) < 0.005f ? 0.0f : value);
  std::string s = text;
  while (s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  return s;
}

}  // namespace

WinProof::Result WinProof::Check(const LevelTemplate& level, int mostStates) {
  Result result;
  if (level.planks.empty()) {
    result.verdict = Verdict::NotWinnable;
    result.reason = "there is no plank to bring down";
    return result;
  }
  const LogicBoard board(level);
  result.reason = StartReason(board, level);
  if (!result.reason.empty()) {
    result.verdict = Verdict::NotWinnable;
    return result;
  }
  std::vector<LogicBoard::Move> plan;
  bool exhausted = false;
  if (Shortest(board, mostStates, plan, result.states, exhausted)) {
    result.verdict = Verdict::Winnable;
    for (const LogicBoard::Move& m : plan)
      result.taps.push_back(board.HoleAt(m.from)), result.taps.push_back(board.HoleAt(m.to));
    return result;
  }
  result.verdict = exhausted ? Verdict::NotWinnable : Verdict::Undecided;
  result.reason = exhausted ? "every way of moving the bolts leaves a plank on the board"
                            : "too many positions to decide (more than " + std::to_string(mostStates) + ")";
  return result;
}

std::string WinProof::Script(const Result& result) {
  std::string script = "# The proof: each bolt to its place, the board left to come to rest after each move.\n";
  for (size_t i = 0; i < result.taps.size(); ++i) {
    script += "tap " + Number(result.taps[i].x) + " " + Number(result.taps[i].y) + "\n";
    if (i % 2 == 1) script += "settle\n";
  }
  return script;
}

std::string WinProof::Line(const Result& result) {
  switch (result.verdict) {
    case Verdict::Winnable: {
      const size_t moves = result.taps.size() / 2;
      return "winnable in " + std::to_string(moves) + (moves == 1 ? " move" : " moves");
    }
    case Verdict::NotWinnable: return "not winnable: " + result.reason;
    case Verdict::Undecided: return "not proven: " + result.reason;
  }
  return "";
}
