#include "game/difficulty_estimate.h"

#include <random>
#include <vector>

namespace {

// The raw output of mt19937 is the same everywhere, unlike the standard distributions, so a
// board has one figure on every build.
size_t Below(std::mt19937& dice, size_t n) {
  return n <= 1 ? 0 : static_cast<size_t>(dice() % static_cast<std::uint32_t>(n));
}

}  // namespace

std::string DifficultyEstimate::Figure::Line() const {
  const int random = RandomPercent(), careful = CarefulPercent();
  const char* word = random >= 60    ? "easy"
                     : random >= 25  ? "medium"
                     : random >= 5   ? "hard"
                     : careful >= 20 ? "very hard"
                                     : "expert";
  return std::string(word) + ": a random player wins " + std::to_string(random) + "%, a careful one " +
         std::to_string(careful) + "%";
}

DifficultyEstimate::DifficultyEstimate(const LevelTemplate& level, int gamesPerPlayer)
    : board_(level), games_(gamesPerPlayer) {
  figure_.games = gamesPerPlayer;
}

bool DifficultyEstimate::PlayNext() {
  if (Done()) return false;
  const bool careful = played_ >= games_;
  const int game = careful ? played_ - games_ : played_;
  // Seeds of their own per player, so the careful player's games are not the random one's.
  if (Play(careful, static_cast<std::uint32_t>(game) * 2u + (careful ? 1u : 0u) + 1u))
    ++(careful ? figure_.carefulWins : figure_.randomWins);
  ++played_;
  return !Done();
}

float DifficultyEstimate::Progress() const {
  return games_ > 0 ? static_cast<float>(played_) / static_cast<float>(2 * games_) : 1.0f;
}

bool DifficultyEstimate::Play(bool careful, std::uint32_t seed) const {
  std::mt19937 dice(seed);
  LogicBoard::State state = board_.Start();
  for (int move = 0; move < kMostMoves; ++move) {
    if (board_.Won(state)) return true;
    if (board_.LockShutForGood(state)) return false;
    std::vector<LogicBoard::Move> moves = board_.Moves(state);
    if (careful) {
      std::vector<LogicBoard::Move> fair, freeing;
      const int down = LogicBoard::PlanksDown(state);
      for (const LogicBoard::Move& m : moves) {
        if (board_.Repins(state, m)) continue;
        fair.push_back(m);
        if (LogicBoard::PlanksDown(board_.Apply(state, m)) > down) freeing.push_back(m);
      }
      moves = freeing.empty() ? fair : freeing;
    }
    if (moves.empty()) return false;
    state = board_.Apply(state, moves[Below(dice, moves.size())]);
  }
  return board_.Won(state);
}
