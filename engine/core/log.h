#pragma once
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The application log: one line per message to stderr (from a level on, see SetStderrLevel) and,
// once a file is opened, to the log file.
// Tests add a sink to capture lines.
class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Info(const std::string& message) { Write(LogLevel::Info, message); }
  static void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
  static void Error(const std::string& message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, const std::string& message);

  // Appends to `path` from now on; returns false (and keeps logging to stderr) when it cannot.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  static void SetStderrEnabled(bool enabled);
  // Lines below `least` go to the file and the sinks but not to stderr (Info, everything, at first).
  static void SetStderrLevel(LogLevel least);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  static std::string Format(LogLevel level, const std::string& message);
};

}  // namespace engine
