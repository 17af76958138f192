#pragma once
#include <string>

#include "platform/stats_params.h"

// The parameter set that reports the end of a level attempt, shared by every emitter so that a
// restart, a time-out, a revive and a win all report the same way.
class LevelReport {
 public:
  // The 13-key report with "Type" (for "Level_End").
  static StatsParams Build(const std::string& type, float leftTime, int leftItemNum);
  // The 12-key form without "Type" (for "Level_Miss" and "Level_Revive").
  static StatsParams BuildWithoutType(float leftTime, int leftItemNum);

 private:
  static StatsParams Make(const std::string* type, float leftTime, int leftItemNum);
};
