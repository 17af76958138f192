#pragma once
#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <sys/types.h>

#include "tools/soak/screens_reached.h"

// Runs seeded random-play runs side by side, each in a forked child so that a crash, a sanitizer
// report or a hang ends that run alone, and tells each failure with its seed and the command that
// replays it.
class SoakPool {
 public:
  struct Options {
    unsigned firstSeed = 1;
    int runs = 100;
    int jobs = 8;
    int actions = 300;
    int timeoutSeconds = 600;
    std::filesystem::path outDir = "soak-out";
    bool keepAll = false;  // keep the scripts of clean runs too
  };
  struct Totals {
    int runs = 0, crashes = 0, errors = 0, stuck = 0, leaks = 0, hangs = 0;
    int unsavedSwitches = 0;                            // runs with a settings switch its stored setting did not follow
    int switchFlips = 0;                                // settings switches turned over, over all finished runs
    int finished = 0;                                   // runs that got to their end
    std::array<int, ScreensReached::kCount> reached{};  // of those, the runs that reached each screen
    int Failures() const { return crashes + errors + stuck + leaks + hangs + unsavedSwitches; }
  };

  explicit SoakPool(Options options);
  Totals Run();

 private:
  struct Child {
    unsigned seed;
    std::chrono::steady_clock::time_point started;
  };

  void StartChild(unsigned seed);
  [[noreturn]] void RunChild(unsigned seed) const;
  void ReapFinished();
  void KillOverdue();
  void Judge(unsigned seed, int status, bool timedOut);
  void Report(unsigned seed, const std::string& what, const std::string& detail) const;
  void ForgetCleanRun(unsigned seed) const;

  Options options_;
  Totals totals_;
  std::map<pid_t, Child> children_;
  std::set<pid_t> timedOut_;
};
