#pragma once
#include <optional>
#include <string>

#include "engine/backend/sdl/desktop_options.h"

// The command line of the desktop build: the window and headless options of the desktop runner
// plus the game's own.
struct AppOptions {
  engine::DesktopOptions desktop;
  int level = 0;          // start at this level (stored as the current level); 0 keeps the stored one
  std::string script;     // play this script headless and print a one-line summary
  std::string statsFile;  // write every statistics event to this file, one JSON line each
  std::string logFile;    // the application log file; empty: boltfall.log in the data folder
  std::string dataDir;    // where progress and the log live; empty: the default folder
  bool grantVideos = false;  // the desktop ad stand-in: every ad is ready and every video is watched to its reward

  // Answers none with `error` set on an unknown option or a bad value.
  static std::optional<AppOptions> Parse(int argc, char** argv, std::string& error);
  static const char* Usage();
};
