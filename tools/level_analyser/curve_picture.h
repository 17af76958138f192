#pragma once
#include <filesystem>
#include <vector>

#include "tools/level_analyser/level_figures.h"
#include "tools/level_analyser/player_report.h"

// The campaign's curve as a PNG: win rates of both players and the careful player's dead-end
// share per level, bands of ten marked, free places at the start on a second scale.
class CurvePicture {
 public:
  // False when the file cannot be written.
  static bool Write(const std::vector<LevelFigures>& rows, const std::filesystem::path& file);
  // Every model player's win rate per level in one picture, the band the lookahead player's wins
  // should keep to after level 30 shaded behind them.
  static bool WritePlayers(const std::vector<PlayerReport::Row>& rows, const std::filesystem::path& file);

  static constexpr int kWidth = 1400;
  static constexpr int kHeight = 640;
};
