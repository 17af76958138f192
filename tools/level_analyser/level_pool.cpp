/*
 * Runs the work for each level in a forked child and gathers the results in the parent. A child
 * cannot hand back an object, so it leaves a CSV row or an error text in a file named after its
 * level, and its exit code tells the parent which to expect. The parent starts children until the
 * job limit is reached, then reaps one before it forks the next.
 */
#include "tools/level_analyser/level_pool.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/level_analyser/analysis_table.h"

namespace {

// A file that cannot be opened reads as empty text, which the parent reports as a crash.
std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// In the child: the row, or the reason, goes to `file`; the exit code says which.
[[noreturn]] void RunChild(int level, const LevelPool::Work& work, const std::filesystem::path& file) {
  int code = 0;
  std::string text;
  try {
    text = AnalysisTable::ToCsv({work(level)});
  } catch (const std::exception& e) {
    text = e.what();
    code = 1;
  }
  // The temporary stream closes at the end of this statement. That matters because _exit does not
  // run destructors or flush buffers.
  std::ofstream(file, std::ios::binary) << text;
  std::fflush(nullptr);
  // No exit handlers: they belong to the parent's process-wide state.
  _exit(code);
}

}  // namespace

LevelPool::Outcome LevelPool::Run(const std::vector<int>& levels, int jobs, const Work& work) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("boltfall-analyser-pool-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto fileOf = [&](int level) { return dir / (std::to_string(level) + ".csv"); };
  std::map<pid_t, int> running;
  Outcome outcome;
  // Children finish in any order; the map's ordering by level puts the rows back in sequence.
  std::map<int, LevelFigures> rows;
  auto reap = [&]() {
    int status = 0;
    const pid_t pid = wait(&status);
    if (pid <= 0) return;
    const int level = running[pid];
    running.erase(pid);
    const std::string text = Slurp(fileOf(level));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      try {
        // A child that reported success but left no readable row throws here and is listed as a
        // failure.
        rows[level] = AnalysisTable::FromCsv(text).at(0);
        return;
      } catch (const std::exception& e) {
        outcome.failures.push_back("level " + std::to_string(level) + ": " + e.what());
        return;
      }
    }
    outcome.failures.push_back("level " + std::to_string(level) + ": " + (text.empty() ? "the analysis crashed" : text));
  };
  for (int level : levels) {
    while (static_cast<int>(running.size()) >= std::max(1, jobs)) reap();
    // Output still buffered at the fork would be copied into the child, whose own flush would
    // print it a second time.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) RunChild(level, work, fileOf(level));
    if (pid < 0) {
      // A failed fork costs only this level; the loop goes on with the others.
      outcome.failures.push_back("level " + std::to_string(level) + ": could not start a process");
      continue;
    }
    running[pid] = level;
  }
  while (!running.empty()) reap();
  for (auto& [level, row] : rows) outcome.rows.push_back(row);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return outcome;
}
