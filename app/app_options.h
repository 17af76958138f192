#pragma once
#include <optional>
#include <string>

#include "engine/backend/sdl/desktop_options.h"

// The command line of the desktop build: the window and headless options of the desktop runner
// plus the game's own.
struct AppOptions {
  engine::DesktopOptions desktop;
  int level = 0;             // start at this level (stored as the current level); 0 keeps the stored one
  std::string levelFile;     // play this level file in place of the shipped one of the level started
  bool edit = false;         // open the level editor
  std::string editFile;      // the level file the editor opens and saves; empty: a new board
  std::string levelLink;     // play the level this link carries, on a store of its own
  bool playProof = false;    // with levelLink: play the game's own proof of it and print a summary
  std::string script;        // play this script headless and print a one-line summary
  std::string recordFile;    // a window session writes the player's taps here as a play script
  std::string statsFile;     // write every statistics event to this file, one JSON line each
  std::string logFile;       // the application log file; empty: boltfall.log in the data folder
  std::string contentDir;    // where the game's content is; empty: found beside the executable or the install prefix
  std::string dataDir;       // where progress and the log live; empty: the default folder
  std::string ads = "demo";  // the ad network: "demo" (the desktop ad host), "none" or "grant"
  bool grantVideos = false;  // the desktop ad stand-in: every ad is ready and every video is watched to its reward
  bool help = false;         // print the usage and do nothing else
  bool version = false;      // print the version and do nothing else
  bool verbose = false;      // the log's information lines go to stderr too, not only to the log file
  // A script's level opens the first-meeting hints its store's player has not yet seen, as a
  // window session does; otherwise a script holds them, so its taps meet the board from the start.
  bool meetHints = false;

  // Answers none with `error` set on an unknown option, a bad value or options that exclude
  // each other.
  static std::optional<AppOptions> Parse(int argc, char** argv, std::string& error);
  static std::string Usage();
};

// Why a recording may not be written to `recordFile`, or "" when it may. A recording starts by
// emptying its file, so its target must not be the player's store (`storeFile`, under any name)
// nor any other file of the data folder `dataDir` (the store's log and lock, the game's log).
// Paths are compared resolved: relative, through "..", or through a link to the folder.
std::string RecordTargetRefusal(const std::string& recordFile, const std::string& dataDir,
                                const std::string& storeFile);
