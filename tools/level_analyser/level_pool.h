#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/level_analyser/level_figures.h"

// Analyses levels in child processes, several at a time. The engine is process-wide, so each
// level gets a process of its own, forked before any engine exists in the parent.
class LevelPool {
 public:
  using Work = std::function<LevelFigures(int level)>;
  struct Outcome {
    std::vector<LevelFigures> rows;    // in level order
    std::vector<std::string> failures; // "level N: why"
  };

  static Outcome Run(const std::vector<int>& levels, int jobs, const Work& work);
};
