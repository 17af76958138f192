#pragma once
#include <string>

// What the analyser measures of one level: one row of the campaign's table.
struct LevelFigures {
  struct Players {
    int games = 0;
    int wins = 0;
    double medianWinSeconds = -1;  // -1 when no game was won
    int deadEnds = 0;              // no legal move left, or a lock that can no longer open
    int lockDeadEnds = 0;          // of those, the locks
    // Of those, the room traps: moves left, but no plank can come down. Only the stronger
    // players stop at them, and the table does not keep them.
    int roomDeadEnds = 0;
    double medianWinMoves = -1;  // moves of a won game, the median; -1 when none was won
    double WinRate() const { return games > 0 ? static_cast<double>(wins) / games : 0.0; }
    double DeadEndShare() const { return games > 0 ? static_cast<double>(deadEnds) / games : 0.0; }
  };

  int level = 0;
  std::string file;  // relative to the content folder, e.g. "Levels/7.json"
  std::string hash;  // of the file's bytes
  int planks = 0;
  int bolts = 0;
  int holes = 0;
  int spareHoles = 0;
  int freePlaces = 0;    // holes the cover test reads free at the start
  int openingMoves = 0;  // unlocked bolts times free places
  int lockedBolts = 0;
  int lockedHoles = 0;
  int keys = 0;
  int sharedBolts = 0;
  int shortestWin = -1;  // moves, in the logical model; -1 when none was found
  // The shortest plan replayed in the game, each move once the board has come to rest: 1 won,
  // 0 not, -1 not tried.
  int planConfirmed = -1;
  int modelStates = -1;
  int modelDeadEndStates = -1;
  int winningOrders = -1;
  Players random;
  Players careful;
  // The player who tries each of its likely moves before it makes one: what a thinking player
  // meets. Not a column of the table; measured for candidates on request (no games: unmeasured).
  Players lookahead;
  // Pairs of planks on one layer where one can fall onto the other (PlayerReport::SameLayerStacks),
  // counted from the file for the picker; -1 when not counted. Not a column of the table either.
  int sameLayerStacks = -1;
};
