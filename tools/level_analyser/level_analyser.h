#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math_types.h"

#include "tools/level_analyser/level_figures.h"
#include "tools/level_analyser/playout.h"

class GameSession;
struct LevelTemplate;

// Measures one level file: its counts from the file alone, its shortest win in the logical
// model (replayed in the real game), and seeded games of both players in the real game.
class LevelAnalyser {
 public:
  struct Options {
    int games = 20;  // per player
    std::uint64_t seed = 1;
    bool confirmPlan = true;
    // Games of the lookahead player for each candidate the picker weighs (none: not played). It
    // costs a fresh game replayed for every move it tries, so far fewer than the table's.
    int lookaheadGames = 0;
  };

  // `level` is the slot the file is played as (its number in the campaign). Throws
  // std::runtime_error when the file cannot be read or is not a level.
  static LevelFigures Analyse(const std::filesystem::path& file, int level, const Options& options);
  static std::string ReadFile(const std::filesystem::path& file);
  // Only the seeded games of one player, on the level `slot` of contentDir: what a fresh sample
  // of the table's games needs, without the model's search.
  static LevelFigures::Players PlayAll(const std::filesystem::path& contentDir, const LevelTemplate& level, int slot,
                                       Playout::Player player, const Options& options);

 private:
  static void CountStart(const std::filesystem::path& contentDir, int level, const LevelTemplate& parsed,
                         LevelFigures& figures);
  static int ConfirmPlan(const std::filesystem::path& contentDir, int level, const std::vector<engine::Vec2>& taps);
};
