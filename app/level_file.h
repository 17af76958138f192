#pragma once
#include <string>

// A level file from outside the game's content, such as a designer's proposal in a scratch
// folder, played in place of one level: every load of that level number (the first, a replay,
// a revive) builds the file instead of the shipped template.
class LevelFile {
 public:
  // Reads and checks the file now, so that a broken one is refused before the game starts.
  // Answers false with `error` naming the file and the fault.
  static bool Install(const std::string& path, int level, std::string& error);
};
