// The soak tool: any number of seeded random-play runs of the real game, side by side, each in
// a child process of its own. It reports crashes (sanitizer reports included), errors logged,
// stuck pauses, settings switches whose stored setting did not follow them, leaks (under
// LeakSanitizer) and hangs, and how many runs reached each of the game's screens; every failure
// keeps the play script that replays it with the game's --script, on a data folder that
// --prepare-store fills with the store the run started from.
//
//   boltfall_soak [--runs N] [--first-seed S] [--jobs J] [--actions A] [--timeout SECONDS] [--out DIR]
//   boltfall_soak --prepare-store new|returning|stocked DIR
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "tools/soak/random_play.h"
#include "tools/soak/soak_pool.h"
#include "tools/soak/soak_run.h"

namespace {

const char* kUsage =
    "usage: boltfall_soak [--runs N] [--first-seed S] [--jobs J] [--actions A] [--timeout SECONDS] [--out DIR]\n"
    "                     [--keep]\n"
    "       boltfall_soak --prepare-store new|returning|stocked DIR\n"
    "  --runs N        runs to play (100), seeds S to S+N-1\n"
    "  --first-seed S  the first seed (1)\n"
    "  --jobs J        runs at a time (8)\n"
    "  --actions A     actions per run, each followed by 10 frames (300, at most 750); a long run\n"
    "                  of a seed plays four times as many\n"
    "  --timeout S     a run still going after S seconds counts as a hang (600)\n"
    "  --out DIR       where the scripts and output of failed runs are kept (soak-out)\n"
    "  --keep          keep the scripts and output of clean runs too\n"
    "  --prepare-store KIND DIR  fill DIR with the store a run of that kind starts from, for a replay\n";

std::optional<long> WholeNumber(const std::string& text, long low, long high) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<SoakPool::Options> Parse(int argc, char** argv) {
  SoakPool::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") return std::nullopt;
    if (arg == "--keep") {
      options.keepAll = true;
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;
    const std::string value = argv[++i];
    if (arg == "--out") {
      options.outDir = value;
      continue;
    }
    // A long run's plain actions must stay well inside the script runner's hour of play.
    const long most = arg == "--actions" ? 750 : 1L << 30;
    const std::optional<long> n = WholeNumber(value, arg == "--first-seed" ? 0 : 1, most);
    if (!n) return std::nullopt;
    if (arg == "--runs")
      options.runs = static_cast<int>(*n);
    else if (arg == "--first-seed")
      options.firstSeed = static_cast<unsigned>(*n);
    else if (arg == "--jobs")
      options.jobs = static_cast<int>(*n);
    else if (arg == "--actions")
      options.actions = static_cast<int>(*n);
    else if (arg == "--timeout")
      options.timeoutSeconds = static_cast<int>(*n);
    else
      return std::nullopt;
  }
  return options;
}

void PrintScreenTable(const SoakPool::Totals& totals) {
  std::printf("settings switches turned over and checked against the store: %d\n", totals.switchFlips);
  std::printf("screens reached, of %d finished runs:\n", totals.finished);
  for (int screen = 0; screen < ScreensReached::kCount; ++screen) {
    const int runs = totals.reached[screen];
    std::printf("  %-20s %6d  %5.1f%%\n", ScreensReached::Name(static_cast<ScreensReached::Screen>(screen)), runs,
                totals.finished > 0 ? 100.0 * runs / totals.finished : 0.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "--prepare-store") {
    RandomPlay::Store store;
    if (argc != 4 || !RandomPlay::StoreNamed(argv[2], store)) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    SoakRun::PrepareDataDir(argv[3], store);
    return 0;
  }
  const std::optional<SoakPool::Options> options = Parse(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  const SoakPool::Totals totals = SoakPool(*options).Run();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "runs %d, crashes %d, errors %d, stuck pauses %d, unsaved switches %d, leaks %d, hangs %d, wall time %.0f s\n",
      totals.runs, totals.crashes, totals.errors, totals.stuck, totals.unsavedSwitches, totals.leaks, totals.hangs,
      seconds);
  PrintScreenTable(totals);
  return totals.Failures() == 0 ? 0 : 1;
}
