#include "tools/level_gen/level_generator.h"

#include <algorithm>
#include <fstream>
#include <limits>

#include "engine/resources/resources.h"
#include "game/level_template.h"
#include "harness/script_pacer.h"
#include "tools/level_gen/game_session.h"
#include "tools/level_gen/level_designer.h"
#include "tools/level_gen/level_solver.h"
#include "tools/level_gen/level_writer.h"

namespace {

bool InsideBoard(const LevelTemplate& t) {
  // The wood reaches 0.5 past a plank's end holes.
  for (const LevelTemplate::Plank& p : t.planks)
    for (engine::Vec2 h : p.holes)
      if (h.x < -4.0f || h.x > 4.0f || h.y < -5.5f || h.y > 6.5f) return false;
  for (const LevelTemplate::Hole& h : t.holes)
    if (h.at.x < -4.5f || h.at.x > 4.5f || h.at.y < -6.0f || h.at.y > 7.0f) return false;
  return true;
}

// A plan replayed as the text of a play script on a fresh game, with its taps as fast as the
// frames allow (pace seed 0) or spaced like a person's: the checks the shipped tests make.
PlayScript::Summary Replay(const std::filesystem::path& workDir, int number, const std::string& script,
                           unsigned paceSeed) {
  std::string error;
  const std::optional<PlayScript> parsed = PlayScript::Parse(script, "generated", error);
  if (!parsed) return {number, "unreadable script: " + error, 0, 0};
  GameSession game(workDir, number);
  return (paceSeed == 0 ? *parsed : ScriptPacer::Pace(*parsed, paceSeed)).Run(GameSession::kFrame);
}

// Solves the candidate in the game, then replays the plan from its script text on a fresh game.
bool Prove(LevelGenerator::Level& level, const LevelDesign& design, LevelSolver::Policy policy,
           const std::filesystem::path& workDir, std::string& why) {
  LevelSolver::Result solved;
  {
    GameSession game(workDir, level.number);
    if (game.ErrorCount() > 0) return why = "the game could not load the design", false;
    solved = LevelSolver::Solve(game, policy);
  }
  const std::string seed = "seed " + std::to_string(level.seed) + ": ";
  if (!solved.solved) return why = seed + solved.why, false;
  level.script = LevelWriter::Script(design.name + ": one way through, found and checked in the game.", solved.plan,
                                     GameSession::kFrame);
  level.timeLeft = std::numeric_limits<float>::max();
  for (unsigned pace = 0; pace <= ScriptPacer::kProofSeeds; ++pace) {
    const PlayScript::Summary summary = Replay(workDir, level.number, level.script, pace);
    if (summary.state != "won" || summary.timeLeft < LevelGenerator::kTimeMargin)
      return why = seed + "replay with pace seed " + std::to_string(pace) + ": " + summary.Line(), false;
    level.timeLeft = std::min(level.timeLeft, summary.timeLeft);
  }
  return true;
}

}  // namespace

std::uint32_t LevelGenerator::Seed(int number, int attempt) {
  return static_cast<std::uint32_t>(number) * 7919u + static_cast<std::uint32_t>(attempt);
}

int LevelGenerator::Ease(int attempt) {
  return std::min(LevelDesigner::kMaxEase, attempt / kAttemptsPerEase);
}

std::optional<LevelGenerator::Level> LevelGenerator::Generate(int number, const std::filesystem::path& workDir,
                                                              std::string& why) {
  std::filesystem::create_directories(workDir / "Levels");
  const std::string file = "Levels/" + std::to_string(number) + ".json";
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Level level;
    level.number = number;
    level.seed = Seed(number, attempt);
    level.ease = Ease(attempt);
    const int wanted = LevelDesigner::RampFor(number, level.ease).planks;
    const LevelDesign design = LevelDesigner::Design(number, level.seed, level.ease);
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
    std::ofstream(workDir / file) << level.json;
    engine::Resources::ClearCache();

    for (LevelSolver::Policy policy :
         {LevelSolver::Policy::HighestFirst, LevelSolver::Policy::LowestFirst, LevelSolver::Policy::FewestBoltsFirst}) {
      if (!Prove(level, design, policy, workDir, why)) continue;
      level.planks = static_cast<int>(design.planks.size());
      return level;
    }
  }
  return std::nullopt;
}
