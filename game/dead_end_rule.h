#pragma once
#include <vector>

// Whether any plank can still come down, read from what is on the board: a position from which
// none ever can is a dead end, however many legal moves it has left. Pure, so that the game (its
// dead-end toast, the tutorial's check) and the level analyser judge a board by the same rule.
//
// The rule reads the board as it stands; a plank that swings when it loses a bolt can uncover
// holes, so where a board is small enough the analyser decides by searching its moves instead.
class DeadEndRule {
 public:
  struct Plank {
    int bolts = 0;               // bolts still in its holes
    bool lockedBolt = false;     // one of them is locked
    bool liesOnAnother = false;  // held by no bolt, lying still on a plank of its own layer
    int room = 0;                // free places outside its own holes: where its bolts could go
  };
  struct Position {
    std::vector<Plank> planksUp;  // the planks that have not yet left the board
    int legalMoves = 0;
    bool lockShutForGood = false;  // a locked bolt holds a plank and nothing left can reach a key
  };
  enum class Verdict { Open, NoMove, Lock, Room };

  static Verdict Judge(const Position& position);
  // As Judge, for a caller with no search to settle what a swing does: a room trap only where no
  // plank can be taken down to a single bolt. Off its other bolts a plank swings, and may uncover
  // holes the rule cannot see; such a board is not called lost.
  static Verdict JudgeWithoutSwings(const Position& position);
  // A plank that can never come down while no other does.
  static bool Blocked(const Plank& plank);
  // A plank held by two or more bolts that the free places let the player take down to one.
  static bool MaySwing(const Plank& plank);
  static const char* Name(Verdict verdict);
};
