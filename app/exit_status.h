#pragma once
#include <string>

// The program's exit status, for the scripts that run it. 2 is left unused: it was the status of
// a bad command line before, and a script written then must not read a lost level as one.
namespace exit_status {
constexpr int kWon = 0;             // a script's level was won, or a session ended as the player chose
constexpr int kError = 1;           // a bad command line, a file that cannot be read or written, no window
constexpr int kAlreadyRunning = 3;  // another copy plays on the same data folder
constexpr int kLost = 4;            // a script's level ran out of time
constexpr int kStillPlaying = 5;    // the script ended with the level still being played

// A script's outcome ("won", "lost" or "running", as its summary line says) as a status.
inline int ForOutcome(const std::string& state) {
  if (state == "won") return kWon;
  if (state == "lost") return kLost;
  return kStillPlaying;
}

// The lines --help ends with (and the manual page's exit status section).
constexpr const char* kUsage =
    "exit status: 0 the script's level was won (or the session ended), 1 an error, 3 another copy runs on the "
    "data folder, 4 the script's level was lost, 5 the script ended before the level did\n";
}  // namespace exit_status
