#include "tools/level_analyser/playout.h"

#include <vector>

#include "engine/core/node.h"
#include "game/bolt.h"
#include "game/game_manager.h"
#include "tools/level_analyser/live_board.h"
#include "tools/level_gen/game_session.h"

namespace {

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

 private:
  std::uint64_t state_;
};

std::vector<LiveBoard::Move> Choices(const std::vector<LiveBoard::Move>& all, Playout::Player player) {
  if (player == Playout::Player::Random) return all;
  std::vector<LiveBoard::Move> freeing, onward;
  for (const LiveBoard::Move& m : all) {
    if (m.repins) continue;
    (m.freesPlank ? freeing : onward).push_back(m);
  }
  if (!freeing.empty()) return freeing;
  // Only moves back into the same plank are left: better one of those than standing still.
  return onward.empty() ? all : onward;
}

// A bolt left selected by a refused move would be deselected by the next tap on it.
void DropSelection(GameSession& game) {
  Bolt* selected = GameManager::instance ? GameManager::instance->SelectedBolt.Get() : nullptr;
  if (!selected) return;
  const engine::Vec3 at = selected->GetNode()->Position();
  game.Tap({at.x, at.y});
}

}  // namespace

std::uint64_t Playout::GameSeed(std::uint64_t seed, int level, Player player, int game) {
  Dice dice(seed ^ (static_cast<std::uint64_t>(level) << 40) ^ (static_cast<std::uint64_t>(player) << 32) ^
            static_cast<std::uint64_t>(game));
  return dice.Next();
}

Playout::Outcome Playout::Play(GameSession& game, const LevelTemplate& level, Player player, std::uint64_t seed) {
  Outcome outcome;
  if (!GameManager::instance) return outcome;
  const LiveBoard board(level);
  Dice dice(seed);
  const float countdown = game.Observe().timeLeft;
  // A player looks at the board for a moment before the first move; a plank that starts on a
  // single bolt has swung by then.
  game.Frames(kMoveFrames);
  int stuck = 0;
  // The countdown ends every game; the bound only guards against a level that never ends.
  const int maxRounds = static_cast<int>(countdown) * 4 + 100;
  for (int round = 0; round < maxRounds; ++round) {
    const PlayScript::Summary now = game.Observe();
    if (now.planksLeft == 0) {
      outcome.end = End::Won;
      outcome.secondsUsed = countdown - now.timeLeft;
      return outcome;
    }
    if (now.state != "running") return outcome;
    if (board.LockDeadEnd()) {
      outcome.end = End::Lock;
      return outcome;
    }
    const std::vector<LiveBoard::Move> moves = Choices(board.Moves(), player);
    if (moves.empty()) {
      stuck += kMoveFrames;
      if (stuck >= kStuckFrames) {
        outcome.end = End::NoMove;
        return outcome;
      }
      game.Frames(kMoveFrames);
      continue;
    }
    stuck = 0;
    const LiveBoard::Move& move = moves[dice.Below(moves.size())];
    DropSelection(game);
    game.Tap(move.from);
    game.Tap(move.to);
    ++outcome.moves;
    game.Frames(kMoveFrames - 4);
  }
  return outcome;
}
