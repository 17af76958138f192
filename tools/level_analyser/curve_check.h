#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "scenes/game_scene.h"
#include "tools/level_analyser/level_figures.h"

// The campaign's difficulty goals checked against its analysis table, and whether the table
// still describes the committed level files. Every broken goal is listed with its level.
class CurveCheck {
 public:
  struct Violation {
    int level = 0;
    std::string goal;
    std::string detail;
    std::string Line() const;
  };
  struct Goals {
    int tutorialLast = 10;
    double tutorialCarefulMin = 0.95;
    int bandSize = 10;
    // A breather is a level the random player wins clearly more often than the one before.
    double breatherRise = 0.10;
    int maxBreatherGap = 7;
    double maxDrop = 0.35;
    std::vector<std::pair<int, double>> randomCaps{{30, 0.60}, {60, 0.30}, {100, 0.10}};
    int carefulFrom = 31;
    double carefulMin = 0.40, carefulMax = 0.90;
    double maxDeadEndShare = 0.25;
    float targetTime = GameScene::kStartingTime;
    int timedLevels = 30;  // the last ones, where the clock must matter
    double timeShareMin = 0.40, timeShareMax = 0.75;
  };

  static std::vector<Violation> Check(const std::vector<LevelFigures>& rows) { return Check(rows, Goals{}); }
  static std::vector<Violation> Check(const std::vector<LevelFigures>& rows, const Goals& goals);
  // Levels 1..levelCount under contentDir/Levels: a file without a row, a row without a file, or a
  // file whose bytes no longer hash to its row's.
  static std::vector<Violation> Stale(const std::vector<LevelFigures>& rows, const std::filesystem::path& contentDir,
                                      int levelCount);
  // Levels after the first of the ramp that the random player wins clearly more often than the
  // level before.
  static std::vector<int> Breathers(const std::vector<LevelFigures>& rows, const Goals& goals);
};
