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

// In the child: the result, or the reason, goes to `file`; the exit code says which.
[[noreturn]] void RunChild(int id, const LevelPool::TextWork& work, const std::filesystem::path& file) {
  int code = 0;
  std::string text;
  try {
    text = work(id);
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
  const TextOutcome text = RunText(levels, jobs, [&](int level) { return AnalysisTable::ToCsv({work(level)}); });
  Outcome outcome;
  for (const std::string& f : text.failures) outcome.failures.push_back("level" + f.substr(f.find(' ')));
  for (const auto& [level, csv] : text.results) {
    try {
      outcome.rows.push_back(AnalysisTable::FromCsv(csv).at(0));
    } catch (const std::exception& e) {
      outcome.failures.push_back("level " + std::to_string(level) + ": " + e.what());
    }
  }
  return outcome;
}

LevelPool::TextOutcome LevelPool::RunText(const std::vector<int>& ids, int jobs, const TextWork& work) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("boltfall-analyser-pool-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto fileOf = [&](int id) { return dir / (std::to_string(id) + ".out"); };
  std::map<pid_t, int> running;
  TextOutcome outcome;
  std::map<int, std::string> results;
  auto reap = [&]() {
    int status = 0;
    const pid_t pid = wait(&status);
    if (pid <= 0) return;
    const int id = running[pid];
    running.erase(pid);
    const std::string text = Slurp(fileOf(id));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      results[id] = text;
      return;
    }
    outcome.failures.push_back("job " + std::to_string(id) + ": " + (text.empty() ? "the work crashed" : text));
  };
  for (int id : ids) {
    while (static_cast<int>(running.size()) >= std::max(1, jobs)) reap();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) RunChild(id, work, fileOf(id));
    if (pid < 0) {
      outcome.failures.push_back("job " + std::to_string(id) + ": could not start a process");
      continue;
    }
    running[pid] = id;
  }
  while (!running.empty()) reap();
  for (auto& [id, text] : results) outcome.results.emplace_back(id, text);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return outcome;
}
