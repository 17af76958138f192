#include "tools/level_analyser/level_analyser.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

#include "engine/core/node.h"
#include "game/bar.h"
#include "game/game_manager.h"
#include "game/level_template.h"
#include "tools/level_analyser/analysis_table.h"
#include "tools/level_analyser/board_model.h"
#include "tools/level_analyser/live_board.h"
#include "tools/level_analyser/win_search.h"
#include "tools/level_gen/game_session.h"

namespace {

// A content folder of its own holding only the level under study, searched before the shipped
// content, so any file can be played in any slot.
class ScratchContent {
 public:
  // Writes the text under the number of the slot it is to be played in, whatever its own file was
  // called: 7.json studied as slot 12 becomes Levels/12.json. The process id keeps parallel
  // analyses apart, and the counter separates several folders within one process.
  ScratchContent(const std::string& text, int level) {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("boltfall-analyser-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_ / "Levels");
    std::ofstream(dir_ / "Levels" / (std::to_string(level) + ".json"), std::ios::binary) << text;
  }
  ~ScratchContent() {
    // A destructor must not throw, so a folder that cannot be removed is left behind silently.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // A copy would delete the folder while the other object still points to it.
  ScratchContent(const ScratchContent&) = delete;
  ScratchContent& operator=(const ScratchContent&) = delete;
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// Where every plank still on the board is, as numbers to compare between frames.
std::vector<float> PlankPoses() {
  std::vector<float> poses;
  if (!GameManager::instance) return poses;
  for (const engine::Ref<Bar>& bar : GameManager::instance->bars)
    if (bar && bar->screwed) {
      const engine::Vec3 p = bar->GetNode()->Position();
      // The angle is in degrees and is divided by 100 so that one tolerance can serve for position
      // and rotation: a limit of 0.002 means 0.002 units of movement or 0.2 degrees of turn.
      poses.insert(poses.end(), {p.x, p.y, bar->GetNode()->EulerAngles().z / 100.0f});
    }
  return poses;
}

// Lets swinging planks come to rest and falling ones reach the wall, so that a plan is judged by
// its moves, not by how quickly they follow each other.
void WaitUntilStill(GameSession& game) {
  // At most 60 chunks of 10 frames, so a board that keeps moving is given up on after 600 frames
  // and the caller carries on regardless.
  constexpr int kChunk = 10, kMaxChunks = 60;
  constexpr float kStill = 0.002f;
  for (int i = 0; i < kMaxChunks; ++i) {
    const std::vector<float> before = PlankPoses();
    game.Frames(kChunk);
    const std::vector<float> after = PlankPoses();
    // A different size means a plank came loose between the two readings. That counts as movement,
    // and it also keeps the loop below from comparing unrelated entries.
    bool still = before.size() == after.size();
    for (size_t k = 0; still && k < after.size(); ++k) still = std::fabs(after[k] - before[k]) < kStill;
    if (still) return;
  }
}

// Takes a copy because it sorts. An even count averages the middle pair: 10, 20, 30, 40 gives 25.
// An empty list gives -1, the table's mark for no won game.
double Median(std::vector<float> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

}  // namespace

std::string LevelAnalyser::ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

LevelFigures LevelAnalyser::Analyse(const std::filesystem::path& file, int level, const Options& options) {
  const std::string text = ReadFile(file);
  std::string error;
  const std::optional<LevelTemplate> parsed = LevelTemplate::Parse(text, file.filename().string(), error);
  if (!parsed) throw std::runtime_error(error);

  LevelFigures figures;
  figures.level = level;
  figures.file = "Levels/" + file.filename().string();
  figures.hash = AnalysisTable::Hash(text);
  const BoardModel model(*parsed);
  figures.planks = model.PlankCount();
  figures.bolts = model.BoltCount();
  figures.holes = model.HoleCount();
  figures.spareHoles = model.SpareHoles();
  figures.lockedBolts = model.LockedBoltCount();
  figures.lockedHoles = model.LockedHoleCount();
  figures.keys = model.KeyCount();
  figures.sharedBolts = model.SharedBolts();

  const WinSearch::Result search = WinSearch::Search(model);
  figures.shortestWin = search.shortest;
  figures.modelStates = search.states;
  figures.modelDeadEndStates = search.deadEndStates;
  figures.winningOrders = search.winningOrders;

  const ScratchContent content(text, level);
  CountStart(content.Dir(), level, *parsed, figures);
  if (options.confirmPlan && search.shortest >= 0) {
    std::vector<engine::Vec2> taps;
    for (const BoardModel::Move& m : search.plan)
      taps.push_back(model.HoleAt(m.from)), taps.push_back(model.HoleAt(m.to));
    figures.planConfirmed = ConfirmPlan(content.Dir(), level, taps);
  }
  figures.random = PlayAll(content.Dir(), *parsed, level, Playout::Player::Random, options);
  figures.careful = PlayAll(content.Dir(), *parsed, level, Playout::Player::Careful, options);
  return figures;
}

void LevelAnalyser::CountStart(const std::filesystem::path& contentDir, int level, const LevelTemplate& parsed,
                               LevelFigures& figures) {
  GameSession game(contentDir, level);
  if (game.ErrorCount() > 0) throw std::runtime_error(figures.file + ": the game could not load it");
  // As a player first sees the board: a plank that starts on one bolt has swung.
  game.Frames(Playout::kMoveFrames);
  const LiveBoard board(parsed);
  figures.freePlaces = board.FreePlaces();
  // Any unlocked bolt may go to any free hole, so 6 bolts and 3 free places make 18 opening moves.
  figures.openingMoves = board.FreePlaces() * board.MovableBolts();
}

int LevelAnalyser::ConfirmPlan(const std::filesystem::path& contentDir, int level,
                               const std::vector<engine::Vec2>& taps) {
  GameSession game(contentDir, level);
  WaitUntilStill(game);
  for (size_t i = 0; i < taps.size(); ++i) {
    game.Tap(taps[i]);
    if (i % 2 == 1) WaitUntilStill(game);
  }
  return game.Observe().planksLeft == 0 ? 1 : 0;
}

LevelFigures::Players LevelAnalyser::PlayAll(const std::filesystem::path& contentDir, const LevelTemplate& level,
                                             int slot, Playout::Player player, const Options& options) {
  LevelFigures::Players figures;
  std::vector<float> winTimes;
  std::vector<float> winMoves;
  for (int g = 0; g < options.games; ++g) {
    const Playout::Outcome outcome =
        Playout::PlayFresh(contentDir, slot, level, player, Playout::GameSeed(options.seed, slot, player, g));
    ++figures.games;
    if (outcome.end == Playout::End::Won)
      ++figures.wins, winTimes.push_back(outcome.secondsUsed), winMoves.push_back(static_cast<float>(outcome.moves));
    if (Playout::IsDeadEnd(outcome.end)) ++figures.deadEnds;
    if (outcome.end == Playout::End::Lock) ++figures.lockDeadEnds;
    if (outcome.end == Playout::End::Room) ++figures.roomDeadEnds;
  }
  figures.medianWinSeconds = Median(winTimes);
  figures.medianWinMoves = Median(winMoves);
  return figures;
}
