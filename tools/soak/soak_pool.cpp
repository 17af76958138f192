#include "tools/soak/soak_pool.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tools/soak/random_play.h"
#include "tools/soak/soak_run.h"

namespace {

// Reaping does not block, so this sleep keeps the loop from spinning; a free slot may wait about
// this long.
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// The first line of the child's output that names what a sanitizer found, if any.
std::string FindLine(const std::filesystem::path& log, const std::string& marker) {
  // A log that cannot be opened yields no lines, and so the same empty answer as no match.
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line))
    if (line.find(marker) != std::string::npos) return line;
  return "";
}

std::string CrashDetail(const std::filesystem::path& log, int status) {
  // The whole log is searched for one marker before the next is tried, so a closing SUMMARY line
  // wins over an ERROR line above it.
  for (const char* marker : {"SUMMARY: ", "runtime error:", "ERROR: "}) {
    std::string line = FindLine(log, marker);
    if (!line.empty()) return line;
  }
  if (WIFSIGNALED(status)) return std::string("killed by signal ") + std::to_string(WTERMSIG(status));
  return "exit status " + std::to_string(WEXITSTATUS(status)) + " before the end of the run";
}

}  // namespace

SoakPool::SoakPool(Options options) : options_(std::move(options)) {}

SoakPool::Totals SoakPool::Run() {
  std::filesystem::create_directories(options_.outDir);
  unsigned next = options_.firstSeed;
  // One past the last seed: a first seed of 5 with 3 runs gives 8, so 5, 6 and 7 are played.
  const unsigned end = options_.firstSeed + static_cast<unsigned>(options_.runs);
  // Goes on after the last seed is started, until the last child has been reaped.
  while (next != end || !children_.empty()) {
    while (next != end && static_cast<int>(children_.size()) < options_.jobs) StartChild(next++);
    // Reaping comes before killing, so a child that has already ended is judged by its own result
    // and not by its age.
    ReapFinished();
    KillOverdue();
    std::this_thread::sleep_for(kPollInterval);
  }
  return totals_;
}

void SoakPool::StartChild(unsigned seed) {
  std::fflush(nullptr);  // nothing buffered may be written twice
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(2);
  }
  // RunChild never returns, so only the parent goes on to record the pid.
  if (pid == 0) RunChild(seed);
  children_[pid] = {seed, std::chrono::steady_clock::now()};
}

// The child's output, sanitizer reports included, goes to its own log file. It ends through
// exit() so that LeakSanitizer gets to look at what is still allocated.
void SoakPool::RunChild(unsigned seed) const {
  // Truncating clears the log of an earlier run with this seed, whose reports FindLine would
  // otherwise find.
  const int log = open(SoakRun::LogPath(options_.outDir, seed).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (log >= 0) {
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    close(log);
  }
  // The returned result is dropped here; the parent reads it from the result file instead.
  SoakRun(seed, options_.actions, options_.outDir).Play();
  std::exit(0);
}

void SoakPool::ReapFinished() {
  int status = 0;
  pid_t pid;
  // waitpid gives 0 while the remaining children still run and -1 when there are none; both end
  // the loop.
  while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
    const auto child = children_.find(pid);
    if (child == children_.end()) continue;
    const unsigned seed = child->second.seed;
    // Erasing both tests and clears the mark, which must not outlast the child because the system
    // may reuse its pid.
    const bool timedOut = timedOut_.erase(pid) > 0;
    children_.erase(child);
    Judge(seed, status, timedOut);
  }
}

void SoakPool::KillOverdue() {
  const auto now = std::chrono::steady_clock::now();
  for (const auto& [pid, child] : children_) {
    // A killed child stays in children_ until it is reaped, so the mark keeps it from being killed
    // again each round.
    if (timedOut_.count(pid) || now - child.started < std::chrono::seconds(options_.timeoutSeconds)) continue;
    timedOut_.insert(pid);
    kill(pid, SIGKILL);
  }
}

void SoakPool::Judge(unsigned seed, int status, bool timedOut) {
  ++totals_.runs;
  std::error_code ignored;
  std::filesystem::remove_all(SoakRun::DataPath(options_.outDir, seed), ignored);  // left behind by a crash
  const std::filesystem::path log = SoakRun::LogPath(options_.outDir, seed);
  SoakRun::Result result;
  const bool finished = SoakRun::ReadResult(SoakRun::ResultPath(options_.outDir, seed), result);
  bool failed = true;
  if (timedOut) {
    ++totals_.hangs;
    Report(seed, "hang", "still running after " + std::to_string(options_.timeoutSeconds) + " s");
  } else if (!finished) {
    ++totals_.crashes;
    Report(seed, "crash", CrashDetail(log, status));
  } else {
    failed = false;
    ++totals_.finished;
    for (int screen = 0; screen < ScreensReached::kCount; ++screen)
      if (ScreensReached::InMask(result.screensReached, static_cast<ScreensReached::Screen>(screen)))
        ++totals_.reached[screen];
    if (result.errorsLogged > 0) {
      ++totals_.errors;
      failed = true;
      Report(seed, "error logged", std::to_string(result.errorsLogged) + " errors, the first: " + result.firstError);
    }
    totals_.switchFlips += result.switchFlips;
    if (result.switchFindings > 0) {
      ++totals_.unsavedSwitches;
      failed = true;
      Report(seed, "unsaved switch",
             std::to_string(result.switchFindings) + " times, the first: " + result.firstSwitchFinding);
    }
    if (result.stuckAtAction >= 0) {
      ++totals_.stuck;
      failed = true;
      Report(seed, "stuck pause", "paused with nothing open after action " + std::to_string(result.stuckAtAction + 1));
    }
    const std::string leak = FindLine(log, "ERROR: LeakSanitizer");
    if (!leak.empty()) {
      ++totals_.leaks;
      failed = true;
      Report(seed, "leak", FindLine(log, "SUMMARY: "));
    } else if (status != 0) {
      ++totals_.crashes;
      failed = true;
      Report(seed, "crash", CrashDetail(log, status));
    }
  }
  if (!failed && !options_.keepAll) ForgetCleanRun(seed);
}

void SoakPool::Report(unsigned seed, const std::string& what, const std::string& detail) const {
  const RandomPlay::Start start = RandomPlay(seed).Chosen();
  const std::filesystem::path script = SoakRun::ScriptPath(options_.outDir, seed);
  const char* store = RandomPlay::StoreName(start.store);
  std::printf("seed %u (level %d, videos %s, store %s): %s: %s\n", seed, start.level,
              start.grantVideos ? "granted" : "not granted", store, what.c_str(), detail.c_str());
  // The store the run started from is made again in a fresh folder by this tool, with the code
  // that made it for the run; the game then plays the recorded script on it, with the stand-in
  // ad service the run had rather than the window's demo ad host.
  std::printf(
      "  replay: d=\"$(mktemp -d)\" && boltfall_soak --prepare-store %s \"$d\" && "
      "boltfall --data-dir \"$d\" --level %d --ads %s%s --script %s\n",
      store, start.level, start.grantVideos ? "grant" : "none", start.meetsHints ? " --meet-hints" : "",
      script.c_str());
  std::printf("  output: %s\n", SoakRun::LogPath(options_.outDir, seed).c_str());
  std::fflush(stdout);
}

void SoakPool::ForgetCleanRun(unsigned seed) const {
  std::error_code ignored;
  // The data folder is not listed, since Judge has removed it by now.
  for (const auto& file : {SoakRun::ScriptPath(options_.outDir, seed), SoakRun::ResultPath(options_.outDir, seed),
                           SoakRun::LogPath(options_.outDir, seed)})
    std::filesystem::remove(file, ignored);
}
