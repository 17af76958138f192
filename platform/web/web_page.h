#pragma once
#include <string>
#include <vector>

#include "harness/play_script.h"

// The game's side of its page (index.html beside this file): what the page, and a test that
// drives it, learns from the game. Built into the browser build only.
class WebPage {
 public:
  // Prints a script's summary line and hands it to the page's onScriptEnd(line, state).
  static void ReportOutcome(const PlayScript::Summary& summary);
  // The game's command line as the page's address allows it (see app/page_address.h), beginning
  // with the program's name; each parameter refused is said on the page's console.
  static std::vector<std::string> CommandLine(const char* program);
  // Tells the page's scripts what they wait for: each save of the store (the page then copies
  // its file to the browser's storage) and the first game frame shown (the page's start-up time).
  static void InstallHooks();
};

// For the page's scripts: a value of the player's store, or `fallback` when it has none.
extern "C" int boltfall_stored_int(const char* key, int fallback);
// For the page's scripts: where the centre of an active UI node (by path) is on the game's
// screen, as "X Y" shares of its width and height from the top left corner (the canvas shows
// the whole screen), or "" when no such node is active. Valid until the next call.
extern "C" const char* boltfall_ui_point(const char* path);
// For the page's scripts: where a point of the board (world units) is on the game's screen, as
// "X Y" shares of its width and height from the top left corner, or "" without a camera. Valid
// until the next call.
extern "C" const char* boltfall_world_point(float x, float y);
