#pragma once
#include <string>
#include <vector>

// The browser page's command line comes from its address, and an address is anyone's to write:
// a link could otherwise record over the player's store, choose another data folder or pay every
// video unwatched. So the page takes from an address only what a link may safely carry:
//   script=Scripts/N.play  a shipped proof to play in view (N from 1 to the last level); never a
//                          path, since the page's files are the player's store
//   level=N                the level to play it on, only together with that level's own proof
//                          (as the test page asks: it stores N as the current level)
//   play=LINK              a shared level (game/level_link.h), played on a store of its own so that
//                          it moves nothing of the player's; only a link's shape is taken here, and
//                          the game refuses on its screen a link whose level the loader refuses
//   proof                  with play: the game plays its own proof of that level, in view
//   edit                   the level editor, on a new board
// and refuses everything else, each parameter with a line that names it.
struct PageAddress {
  std::vector<std::string> arguments;  // the game's options the address may set, e.g. {"--level", "3", ...}
  std::vector<std::string> refusals;   // one line for each parameter refused, naming it

  // `query` is the address's search part, with or without its leading '?', read as a browser
  // reads it (name=value pairs split at '&', '+' for a space, %XX escapes).
  static PageAddress Read(const std::string& query);
};
