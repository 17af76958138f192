#include "tools/level_analyser/playout.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "game/bolt.h"
#include "game/game_manager.h"
#include "tools/level_analyser/board_model.h"
#include "tools/level_analyser/live_board.h"
#include "tools/level_analyser/win_search.h"
#include "tools/level_gen/game_session.h"

namespace {

using Player = Playout::Player;
using Move = LiveBoard::Move;

// splitmix64: small, and the same sequence on every compiler and standard library.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
  template <typename T>
  void Shuffle(std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[Below(i)]);
  }

 private:
  std::uint64_t state_;
};

std::vector<Move> CarefulChoices(const std::vector<Move>& all) {
  std::vector<Move> freeing, onward;
  for (const Move& m : all) {
    if (m.repins) continue;
    (m.freesPlank ? freeing : onward).push_back(m);
  }
  if (!freeing.empty()) return freeing;
  // Only moves back into the same plank are left: better one of those than standing still.
  return onward.empty() ? all : onward;
}

// The habit player's moves, best group first: freeing moves, then moves out of the emptiest
// plank, then the other moves of bolts that hold a plank. Parked bolts only when nothing else.
std::vector<std::vector<Move>> HabitGroups(const std::vector<Move>& all) {
  std::vector<Move> working;
  for (const Move& m : all)
    if (!m.repins && !m.parked) working.push_back(m);
  if (working.empty()) return {CarefulChoices(all)};
  std::vector<Move> freeing, emptiest, rest;
  int fewest = 1 << 30;
  for (const Move& m : working) fewest = std::min(fewest, m.plankBolts);
  for (const Move& m : working) (m.freesPlank ? freeing : m.plankBolts == fewest ? emptiest : rest).push_back(m);
  std::vector<std::vector<Move>> groups;
  for (std::vector<Move>* g : {&freeing, &emptiest, &rest})
    if (!g->empty()) groups.push_back(*g);
  return groups;
}

// The game being played. It keeps every frame and tap it was given, so that a fresh game can be
// brought to the same point: the engine is deterministic and only one game may exist at a time,
// so a fresh game replaying the record is the copy a move is tried in.
class Table {
 public:
  explicit Table(GameSession& borrowed) : game_(&borrowed) {}
  Table(std::filesystem::path contentDir, int slot) : contentDir_(std::move(contentDir)), slot_(slot) {
    own_ = std::make_unique<GameSession>(contentDir_, slot_);
    game_ = own_.get();
  }
  GameSession& Game() { return *game_; }
  bool CanCopy() const { return own_ != nullptr; }
  void Frames(int n) {
    game_->Frames(n);
    record_.push_back({n, {}});
  }
  void Tap(engine::Vec2 at) {
    game_->Tap(at);
    record_.push_back({0, at});
  }
  // A bolt left selected by a refused move would be deselected by the next tap on it.
  void DropSelection() {
    Bolt* selected = GameManager::instance ? GameManager::instance->SelectedBolt.Get() : nullptr;
    if (!selected) return;
    const engine::Vec3 at = selected->GetNode()->Position();
    Tap({at.x, at.y});
  }
  // Puts the game aside and gives a fresh one at the same point; Restore brings the game back.
  GameSession& Copy() {
    own_.reset();
    own_ = std::make_unique<GameSession>(contentDir_, slot_);
    for (const Step& s : record_) s.frames > 0 ? own_->Frames(s.frames) : own_->Tap(s.tap);
    game_ = own_.get();
    return *own_;
  }
  void Restore() { Copy(); }

 private:
  struct Step {
    int frames = 0;  // or, when 0, a tap
    engine::Vec2 tap;
  };
  std::filesystem::path contentDir_;
  int slot_ = 0;
  std::unique_ptr<GameSession> own_;
  GameSession* game_ = nullptr;
  std::vector<Step> record_;
};

// The move's taps, then the frames until the player's next look at the board.
void MakeMove(Table& table, const Move& move, int frames) {
  table.DropSelection();
  table.Tap(move.from);
  table.Tap(move.to);
  table.Frames(frames - 4);
}

// How a tried move left the board: lower is better.
struct Score {
  int dead = 1;  // no plank can come down any more
  int planks = 0;
  int free = 0;  // negated: more is better
  bool operator<(const Score& o) const {
    if (dead != o.dead) return dead < o.dead;
    if (planks != o.planks) return planks < o.planks;
    return free < o.free;
  }
};

Score Judge(GameSession& game, const LevelTemplate& level, const BoardModel& model) {
  const PlayScript::Summary now = game.Observe();
  if (now.planksLeft == 0) return {0, 0, 0};
  const LiveBoard board(level);
  Score s;
  s.planks = now.planksLeft;
  s.free = -board.FreePlaces();
  const bool dead = now.state != "running" || board.Moves().empty() || board.LockDeadEnd() ||
                    board.DeadEnd(model).verdict != DeadEndRule::Verdict::Open;
  s.dead = dead ? 1 : 0;
  return s;
}

class Chooser {
 public:
  Chooser(const LevelTemplate& level, Player player, std::uint64_t seed)
      : level_(level), model_(level), player_(player), dice_(seed) {}

  std::optional<Move> Choose(Table& table, const std::vector<Move>& all) {
    if (all.empty()) return std::nullopt;
    switch (player_) {
      case Player::Random: return Pick(all);
      case Player::Careful: return Pick(CarefulChoices(all));
      case Player::Habit: return Pick(HabitGroups(all).front());
      case Player::Lookahead: return table.CanCopy() ? LookAhead(table, all) : Pick(HabitGroups(all).front());
      case Player::Solver: return Solve(all);
    }
    return std::nullopt;
  }
  const BoardModel& Model() const { return model_; }

 private:
  Move Pick(const std::vector<Move>& moves) { return moves[dice_.Below(moves.size())]; }

  Move LookAhead(Table& table, const std::vector<Move>& all) {
    std::vector<Move> candidates;
    for (std::vector<Move>& group : HabitGroups(all)) {
      dice_.Shuffle(group);
      for (const Move& m : group)
        if (static_cast<int>(candidates.size()) < Playout::kLookCandidates) candidates.push_back(m);
    }
    if (candidates.size() == 1) return candidates[0];
    size_t best = 0;
    Score bestScore;
    for (size_t i = 0; i < candidates.size(); ++i) {
      GameSession& copy = table.Copy();
      const Move& m = candidates[i];
      copy.Tap(m.from);
      copy.Tap(m.to);
      copy.Frames(Playout::kLookFrames);
      const Score s = Judge(copy, level_, model_);
      if (i == 0 || s < bestScore) best = i, bestScore = s;
    }
    table.Restore();
    return candidates[best];
  }

  Move Solve(const std::vector<Move>& all) {
    const std::optional<BoardModel::State> state = LiveBoard(level_).ModelState(model_);
    if (state) {
      if (next_ >= plan_.size() || state->Key() != expected_) {
        plan_ = WinSearch::ShortestFrom(model_, *state, Playout::kSolverStates).plan;
        next_ = 0;
      }
      if (next_ < plan_.size()) {
        const BoardModel::Move m = plan_[next_];
        for (const Move& live : all)
          if ((live.from - model_.HoleAt(m.from)).Length() < BoardModel::kHoldRadius &&
              (live.to - model_.HoleAt(m.to)).Length() < BoardModel::kHoldRadius) {
            expected_ = model_.Apply(*state, m).Key();
            ++next_;
            return live;
          }
      }
    }
    plan_.clear();
    return Pick(HabitGroups(all).front());
  }

  const LevelTemplate& level_;
  BoardModel model_;
  Player player_;
  Dice dice_;
  std::vector<BoardModel::Move> plan_;
  size_t next_ = 0;
  std::string expected_;
};

Playout::Outcome PlayOn(Table& table, const LevelTemplate& level, Player player, std::uint64_t seed) {
  using End = Playout::End;
  Playout::Outcome outcome;
  if (!GameManager::instance) return outcome;
  Chooser chooser(level, player, seed);
  const bool tableRules = player == Player::Random || player == Player::Careful;
  const float countdown = table.Game().Observe().timeLeft;
  // A player looks at the board for a moment before the first move; a plank that starts on a
  // single bolt has swung by then.
  table.Frames(Playout::kMoveFrames);
  int stuck = 0, trapped = 0;
  // The countdown ends every game; the bound only guards against a level that never ends.
  const int maxRounds = static_cast<int>(countdown) * 4 + 100;
  for (int round = 0; round < maxRounds; ++round) {
    const PlayScript::Summary now = table.Game().Observe();
    if (now.planksLeft == 0) {
      outcome.end = End::Won;
      outcome.secondsUsed = countdown - now.timeLeft;
      return outcome;
    }
    if (now.state != "running") return outcome;
    const LiveBoard board(level);
    // The players that think ahead wait for a swing to end: a move made mid-swing works at one
    // rhythm only, and the model they plan with knows only still boards.
    if (player == Player::Lookahead || player == Player::Solver) {
      int waited = 0;
      while (!board.AtRest() && waited < Playout::kSettleFrames) table.Frames(10), waited += 10;
      if (waited > 0) continue;
    }
    if (tableRules && board.LockDeadEnd()) {
      outcome.end = End::Lock;
      return outcome;
    }
    const std::vector<Move> moves = board.Moves();
    if (moves.empty()) {
      stuck += Playout::kMoveFrames;
      if (stuck >= Playout::kStuckFrames) {
        outcome.end = End::NoMove;
        return outcome;
      }
      table.Frames(Playout::kMoveFrames);
      continue;
    }
    stuck = 0;
    if (!tableRules) {
      // A shut lock is final, and so is the search's word; a room trap read by the rule has to
      // hold as long as a dead end without moves must, since the rule reads a moment of the board.
      const WinSearch::Judgement judged = board.DeadEnd(chooser.Model());
      trapped = judged.verdict == DeadEndRule::Verdict::Room ? trapped + Playout::kMoveFrames : 0;
      if (judged.verdict == DeadEndRule::Verdict::Lock) {
        outcome.end = End::Lock;
        return outcome;
      }
      if (trapped > 0 && (judged.bySearch || trapped >= Playout::kStuckFrames)) {
        outcome.end = End::Room;
        return outcome;
      }
    }
    const std::optional<Move> move = chooser.Choose(table, moves);
    if (!move) continue;
    MakeMove(table, *move, player == Player::Lookahead ? Playout::kThinkingMoveFrames : Playout::kMoveFrames);
    ++outcome.moves;
  }
  return outcome;
}

}  // namespace

std::uint64_t Playout::GameSeed(std::uint64_t seed, int level, Player player, int game) {
  Dice dice(seed ^ (static_cast<std::uint64_t>(level) << 40) ^ (static_cast<std::uint64_t>(player) << 32) ^
            static_cast<std::uint64_t>(game));
  return dice.Next();
}

Playout::Outcome Playout::Play(GameSession& game, const LevelTemplate& level, Player player, std::uint64_t seed) {
  Table table(game);
  return PlayOn(table, level, player, seed);
}

Playout::Outcome Playout::PlayFresh(const std::filesystem::path& contentDir, int slot, const LevelTemplate& level,
                                    Player player, std::uint64_t seed) {
  Table table(contentDir, slot);
  return PlayOn(table, level, player, seed);
}

const char* Playout::Name(Player player) {
  switch (player) {
    case Player::Random: return "random";
    case Player::Careful: return "careful";
    case Player::Habit: return "habit";
    case Player::Lookahead: return "lookahead";
    case Player::Solver: return "solver";
  }
  return "?";
}

bool Playout::FromName(const std::string& name, Player& player) {
  for (Player p : {Player::Random, Player::Careful, Player::Habit, Player::Lookahead, Player::Solver})
    if (name == Name(p)) {
      player = p;
      return true;
    }
  return false;
}
