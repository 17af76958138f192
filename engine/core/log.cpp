#include "engine/core/log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  FILE* file = nullptr;
  bool toStderr = true;
  LogLevel stderrLeast = LogLevel::Info;
  int nextSinkId = 1;
  std::map<int, Log::Sink> sinks;
};

LogState& State() {
  // Built on first use, so code running during static initialisation can already log.
  static LogState state;
  return state;
}

}  // namespace

std::string Log::Format(LogLevel level, const std::string& message) {
  switch (level) {
    case LogLevel::Warning: return "[warning] " + message;
    case LogLevel::Error: return "[error] " + message;
    case LogLevel::Info: break;
  }
  return message;
}

void Log::Write(LogLevel level, const std::string& message) {
  LogState& s = State();
  std::map<int, Sink> sinks;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    const std::string line = Format(level, message);
    if (s.toStderr && level >= s.stderrLeast) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file) {
      std::fprintf(s.file, "%s\n", line.c_str());
      std::fflush(s.file);
    }
    sinks = s.sinks;
  }
  // Sinks run outside the lock so that one may log again without deadlocking.
  for (auto& [id, sink] : sinks) sink(level, message);
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The old file is closed first, so a failed open leaves no log file in use.
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetStderrEnabled(bool enabled) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.toStderr = enabled;
}

void Log::SetStderrLevel(LogLevel least) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.stderrLeast = least;
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  int id = s.nextSinkId++;
  s.sinks[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.sinks.erase(id);
}

}  // namespace engine
