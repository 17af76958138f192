#pragma once
#include <filesystem>
#include <string>

#include "tools/soak/random_play.h"

// One seeded run of random play in this process, on a fresh engine and a data folder of its own
// holding the seed's store (RandomPlay::PrepareStore), as `boltfall --data-dir DIR --level N
// --script FILE` starts on a folder prepared the same way. It writes the play script line by line as it plays
// (so a crash leaves the lines up to it) and, if it gets to the end, a result file.
class SoakRun {
 public:
  struct Result {
    int errorsLogged = 0;
    int stuckAtAction = -1;  // the first action after which the game sat paused for nothing
    std::string firstError;
    unsigned screensReached = 0;  // a ScreensReached mask
    int switchFindings = 0;       // settings switches that disagreed with their stored setting
    std::string firstSwitchFinding;
    int switchFlips = 0;  // switches turned over by the run's taps
  };

  // `actions` as asked; a long run of its seed plays more (RandomPlay::ActionsFor).
  SoakRun(unsigned seed, int actions, const std::filesystem::path& outDir);

  // Plays the run and writes its files; answers what it found.
  Result Play();

  static std::filesystem::path ScriptPath(const std::filesystem::path& outDir, unsigned seed);
  static std::filesystem::path ResultPath(const std::filesystem::path& outDir, unsigned seed);
  static std::filesystem::path DataPath(const std::filesystem::path& outDir, unsigned seed);
  static std::filesystem::path LogPath(const std::filesystem::path& outDir, unsigned seed);
  static bool ReadResult(const std::filesystem::path& file, Result& result);
  // Fills `dataDir` with a store as a run of `store` starts from, on an engine of its own.
  static void PrepareDataDir(const std::filesystem::path& dataDir, RandomPlay::Store store);

 private:
  void WriteResult(const Result& result) const;

  unsigned seed_;
  int actions_;
  std::filesystem::path outDir_;
};
