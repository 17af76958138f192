#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/level_analyser/level_figures.h"

// Analyses levels in child processes, several at a time. The engine is process-wide, so each
// level gets a process of its own, forked before any engine exists in the parent.
class LevelPool {
 public:
  using Work = std::function<LevelFigures(int level)>;
  struct Outcome {
    std::vector<LevelFigures> rows;     // in level order
    std::vector<std::string> failures;  // "level N: why"
  };

  static Outcome Run(const std::vector<int>& levels, int jobs, const Work& work);

  // The same for any work whose result is text: a result per job id, in id order.
  using TextWork = std::function<std::string(int id)>;
  struct TextOutcome {
    std::vector<std::pair<int, std::string>> results;
    std::vector<std::string> failures;  // "job N: why"
  };
  static TextOutcome RunText(const std::vector<int>& ids, int jobs, const TextWork& work);
};
