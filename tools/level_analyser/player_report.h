#pragma once
#include <string>
#include <vector>

#include "game/level_template.h"
#include "tools/level_analyser/level_figures.h"
#include "tools/level_analyser/playout.h"

// The model players side by side: per level and per band of ten, each player's wins, dead ends
// (and of those the lock and room traps) and the median clock a win used, beside the level's
// same-layer stacks, where a freed plank can come to lie on another and jam.
class PlayerReport {
 public:
  struct Row {
    int level = 0;
    Playout::Player player = Playout::Player::Random;
    LevelFigures::Players figures;
    int stacks = 0;
  };

  // Pairs of planks on one layer, one above the other where they overlap across: the upper one
  // freed falls onto the lower.
  static int SameLayerStacks(const LevelTemplate& level);
  // One row as a line of text and back, for the analyser's worker processes.
  static std::string ToLine(const Row& row);
  static Row FromLine(const std::string& line);
  // Markdown tables; `countdown` is the level's clock, for the share a win used.
  static std::string Bands(const std::vector<Row>& rows, float countdown);
  static std::string PerLevel(const std::vector<Row>& rows, float countdown);

  // A player who thinks before every move makes one every this many seconds: the clock its win
  // would use is its moves at this pace (the model players move about once a second).
  static constexpr double kThinkingPace = 1.5;
};
