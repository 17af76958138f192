#include "tools/level_gen/level_generator.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "game/game_manager.h"
#include "harness/script_pacer.h"
#include "tools/level_gen/game_session.h"
#include "tools/level_gen/level_designer.h"
#include "tools/level_gen/level_model.h"
#include "tools/level_gen/level_solver.h"
#include "tools/level_gen/level_writer.h"

namespace {

// Plank ends must stay half a unit inside the box that holes may use: an end at x = 4.0 has wood
// up to 4.5, the furthest a hole may sit.
bool InsideBoard(const LevelTemplate& t) {
  // The wood reaches 0.5 past a plank's end holes.
  for (const LevelTemplate::Plank& p : t.planks)
    for (engine::Vec2 end : {p.start, p.end})
      if (end.x < -4.0f || end.x > 4.0f || end.y < -5.5f || end.y > 6.5f) return false;
  for (const LevelTemplate::Hole& h : t.holes)
    if (h.at.x < -4.5f || h.at.x > 4.5f || h.at.y < -6.0f || h.at.y > 7.0f) return false;
  return true;
}

// One replay of a proof on a fresh game.
PlayScript::Summary Replay(const std::filesystem::path& contentDir, int number, const PlayScript& script,
                           float& clock) {
  GameSession game(contentDir, number);
  clock = GameManager::instance ? GameManager::instance->targetTime : 0.0f;
  return script.Run(GameSession::kFrame);
}

// Solves the candidate in the game and proves the plan from its script text.
bool Solve(LevelGenerator::Level& level, const std::string& name, const std::filesystem::path& workDir,
           std::string& why) {
  const std::string seed = "seed " + std::to_string(level.seed) + ": ";
  for (LevelSolver::Policy policy :
       {LevelSolver::Policy::HighestFirst, LevelSolver::Policy::LowestFirst, LevelSolver::Policy::FewestBoltsFirst}) {
    LevelSolver::Result solved;
    {
      GameSession game(workDir, level.number);
      if (game.ErrorCount() > 0) return why = seed + "the game could not load the design", false;
      solved = LevelSolver::Solve(game, policy);
    }
    if (!solved.solved) {
      why = seed + solved.why;
      continue;
    }
    level.script = LevelWriter::Script(name + ": one way through, found and checked in the game.", solved.plan,
                                       GameSession::kFrame);
    std::string failed;
    const std::optional<float> left = LevelGenerator::Prove(workDir, level.number, level.script, failed, &level.clock);
    if (!left) {
      why = seed + failed;
      continue;
    }
    level.timeLeft = *left;
    return true;
  }
  return false;
}

// With the arguments swapped it measures a shortfall: Over(0.7, 0.6) is 0.1, while Over(0.7, 0.9)
// is 0.
double Over(double value, double cap) { return std::max(0.0, value - cap); }

}  // namespace

// Needs at least one anchor, in rising level order; a level outside them takes the nearest end's
// value. Between (20, 0.75) and (30, 0.45), level 25 has t = 0.5 and gets 0.6.
double LevelGenerator::Between(int number, const std::vector<std::pair<int, double>>& anchors) {
  if (number <= anchors.front().first) return anchors.front().second;
  for (size_t i = 1; i < anchors.size(); ++i)
    if (number <= anchors[i].first) {
      const double t = static_cast<double>(number - anchors[i - 1].first) / (anchors[i].first - anchors[i - 1].first);
      return anchors[i - 1].second + t * (anchors[i].second - anchors[i - 1].second);
    }
  return anchors.back().second;
}

// Unsigned arithmetic wraps instead of overflowing. Level 11, attempt 3 gives 87112; neighbouring
// levels share no seed while attempts stay below 7919.
std::uint32_t LevelGenerator::Seed(int number, int attempt) {
  return static_cast<std::uint32_t>(number) * 7919u + static_cast<std::uint32_t>(attempt);
}

// Integer division makes steps: attempts 0 to 11 have ease 0, attempts 12 to 23 ease 1, up to the
// designer's cap.
int LevelGenerator::Ease(int attempt) { return std::min(LevelDesigner::kMaxEase, attempt / kAttemptsPerEase); }

std::optional<float> LevelGenerator::Prove(const std::filesystem::path& contentDir, int number,
                                           const std::string& script, std::string& why, float* clock) {
  std::string error;
  const std::optional<PlayScript> parsed = PlayScript::Parse(script, "proof", error);
  if (!parsed) return why = "unreadable script: " + error, std::nullopt;
  // The script's own timing, the suite's fixed pauses after every tap, and the pace seeds.
  std::vector<std::pair<std::string, PlayScript>> replays{{"at full speed", *parsed}};
  for (float pause : ScriptPacer::kProofPauses)
    replays.push_back({"with " + std::to_string(pause) + " s after every tap", ScriptPacer::After(*parsed, pause)});
  for (unsigned pace = 1; pace <= kPaceSeeds; ++pace)
    replays.push_back({"paced with seed " + std::to_string(pace), ScriptPacer::Pace(*parsed, pace)});
  float least = 1e9f;
  for (const auto& [how, replay] : replays) {
    float start = 0;
    const PlayScript::Summary summary = Replay(contentDir, number, replay, start);
    if (clock) *clock = start;
    if (summary.state != "won" || summary.settlesRunOut > 0 || summary.timeLeft < kTimeMargin * start)
      return why = "replay " + how + ": " + summary.Line(), std::nullopt;
    least = std::min(least, summary.timeLeft);
  }
  return least;
}

LevelGenerator::Figures LevelGenerator::Measure(const LevelTemplate& level, float clock) {
  const LevelModel model(level);
  Figures f;
  f.planks = static_cast<int>(level.planks.size());
  f.bolts = static_cast<int>(level.bolts.size());
  f.freePlaces = model.FreePlacesAtStart();
  f.openingMoves = model.OpeningMoves();
  f.sharedBolts = model.SharedBolts();
  f.locks = model.LockedPieces();
  f.symmetric = model.Symmetric();
  // One move a second, rounded down: a clock of 90.5 allows 90 moves.
  const int moves = static_cast<int>(clock);
  std::vector<int> carefulMoves;
  int random = 0, careful = 0, deadEnds = 0;
  // The game index is the seed, so every candidate meets the same dice and a repeated run gives
  // the same figures. Games that run out of moves count neither as wins nor as dead ends.
  for (int g = 0; g < kModelGames; ++g) {
    random += model.Play(LevelModel::Player::Random, static_cast<std::uint32_t>(g), moves).won;
    const LevelModel::Game c = model.Play(LevelModel::Player::Careful, static_cast<std::uint32_t>(g), moves);
    careful += c.won;
    deadEnds += c.deadEnd;
    if (c.won) carefulMoves.push_back(c.moves);
  }
  f.randomWins = static_cast<float>(random) / kModelGames;
  f.carefulWins = static_cast<float>(careful) / kModelGames;
  f.carefulDeadEnds = static_cast<float>(deadEnds) / kModelGames;
  if (!carefulMoves.empty()) {
    // Takes the upper middle of an even count: wins in 20, 22, 25 and 30 moves give 25. Without a
    // win the figure stays 0.
    std::nth_element(carefulMoves.begin(), carefulMoves.begin() + carefulMoves.size() / 2, carefulMoves.end());
    f.carefulMedianMoves = carefulMoves[carefulMoves.size() / 2];
  }
  return f;
}

double LevelGenerator::WantedRandomWins(int number) {
  const double base = Between(number, {{11, 0.92}, {20, 0.75}, {30, 0.45}, {60, 0.18}, {100, 0.04}, {119, 0.02}});
  // Bands of ten start at levels 11, 21, 31 and so on; lower levels count as a band's first place.
  // The factor below falls from 1.3 at place 0 to 0.7 at place 9.
  const int place = std::max(0, number - 11) % 10;
  // The saw-tooth of the designer's ramp: easier at a band's start and much easier at its
  // breather, which stands ten points or more above its neighbours.
  double wanted = base * (1.0 + 0.6 * (0.5 - place / 9.0));
  if (place == LevelDesigner::kBreather) wanted += std::max(0.1, 0.5 * base);
  wanted = std::clamp(wanted, 0.0, 1.0);
  // The caps come after the saw-tooth, so no band start or breather climbs past them. Level 31 has
  // a base of 0.441, times 1.3 is 0.573, and is held to 0.55.
  if (number >= 30) wanted = std::min(wanted, 0.55);
  if (number >= 60) wanted = std::min(wanted, 0.27);
  if (number >= 100) wanted = std::min(wanted, 0.09);
  return wanted;
}

double LevelGenerator::Misfit(int number, const Figures& f) {
  // Runs from 0 at level 11 to 1 at level 119. At level 65 it is 0.5, so up to 4 free places and
  // 45 opening moves cost nothing.
  const double t = std::clamp((number - 11) / 108.0, 0.0, 1.0);
  double misfit = std::fabs(f.randomWins - WantedRandomWins(number));
  // The careful player wins most games, and more of them early on.
  const double carefulFloor = number <= 30 ? 0.7 : 0.45;
  // The first term punishes too few careful wins, the second too many, which can only happen after
  // level 30. At level 20 a rate of 0.6 adds 0.2.
  misfit += 2.0 * (Over(carefulFloor, f.carefulWins) + Over(f.carefulWins, number <= 30 ? 1.0 : 0.88));
  misfit += 2.0 * Over(f.carefulDeadEnds, 0.2);
  // The room shrinks along the campaign.
  misfit += 0.1 * Over(f.freePlaces, 6.0 - 4.0 * t) + 0.01 * Over(f.openingMoves, 55.0 - 20.0 * t);
  // Symmetry costs as much as a random win rate five points off the curve.
  misfit += f.symmetric ? 0.05 : 0.0;
  return misfit;
}

std::vector<LevelGenerator::Level> LevelGenerator::Propose(int number, int first, int count,
                                                           const std::filesystem::path& workDir, std::string& why,
                                                           bool deep) {
  std::filesystem::create_directories(workDir / "Levels");
  const std::string file = "Levels/" + std::to_string(number) + ".json";
  std::vector<Level> proven;
  for (int attempt = first; attempt < first + count; ++attempt) {
    Level level;
    level.number = number;
    level.seed = Seed(number, attempt) + (deep ? kDeepSeries : 0u);
    level.ease = Ease(attempt);
    const int wanted =
        (deep ? LevelDesigner::DeepRampFor(number, level.ease) : LevelDesigner::RampFor(number, level.ease)).planks;
    const LevelDesign design = LevelDesigner::Design(number, level.seed, level.ease, deep);
    // A crowded draw that placed too few planks would flatten the ramp.
    if (static_cast<int>(design.planks.size()) < wanted - 1) continue;
    level.json = LevelWriter::TemplateJson(design);
    std::string error;
    const std::optional<LevelTemplate> parsed = LevelTemplate::Parse(level.json, file, error);
    if (!parsed) {
      why = error;
      continue;
    }
    if (!InsideBoard(*parsed)) continue;
    // Each game that plays it is a new engine, with nothing cached from the last candidate.
    std::ofstream(workDir / file) << level.json;
    if (!Solve(level, design.name, workDir, why)) continue;
    level.planks = static_cast<int>(design.planks.size());
    level.figures = Measure(*parsed, level.clock);
    proven.push_back(level);
  }
  return proven;
}

std::optional<LevelGenerator::Level> LevelGenerator::Generate(int number, const std::filesystem::path& workDir,
                                                              std::string& why) {
  // Asking for one attempt at a time stops the costly solving at the first success.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::vector<Level> proven = Propose(number, attempt, 1, workDir, why);
    if (!proven.empty()) return proven.front();
  }
  return std::nullopt;
}

std::optional<LevelGenerator::Level> LevelGenerator::ProveAgain(int number, const std::string& json,
                                                                const std::filesystem::path& workDir,
                                                                std::string& why) {
  const std::string file = "Levels/" + std::to_string(number) + ".json";
  std::string error;
  const std::optional<LevelTemplate> parsed = LevelTemplate::Parse(json, file, error);
  if (!parsed) return why = error, std::nullopt;
  std::filesystem::create_directories(workDir / "Levels");
  std::ofstream(workDir / file) << json;
  Level level;
  level.number = number;
  level.json = json;
  level.planks = static_cast<int>(parsed->planks.size());
  const std::string name = parsed->name.empty() ? "Level " + std::to_string(number) : parsed->name;
  if (!Solve(level, name, workDir, why)) return std::nullopt;
  level.figures = Measure(*parsed, level.clock);
  return level;
}
