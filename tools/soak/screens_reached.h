#pragma once
#include <string>

#include "engine/core/object.h"
#include "game/game_manager.h"

// Which of the game's screens and moments a run of random play got to, told by the level
// controller's screen nodes and state after each action. A clean run says something only of
// the code it reached: the soak tool counts these over all its runs.
class ScreensReached {
 public:
  enum Screen {
    Win,          // the win screen
    NextLevel,    // the level after a won one started
    TimeOut,      // the time-out screen
    Revive,       // a timed-out level came back to life
    Settings,     // the settings screen
    ScrewShop,    // the screw tool's shop
    BombShop,     // the bomb's shop
    DailyGift,    // the daily gift
    DeadEndHint,  // the board's no-moves-left hint
    ToolGuide,    // the tutorial's pointing hand
    PieceHint,    // a first-meeting hint of a piece or a tool
    kCount
  };
  static const char* Name(Screen screen);

  // Looks at the game as it is now; called after every action.
  void Observe();

  bool Reached(Screen screen) const { return (mask_ >> screen) & 1u; }
  // One bit a screen, for the run's result file.
  unsigned Mask() const { return mask_; }
  static bool InMask(unsigned mask, Screen screen) { return (mask >> screen) & 1u; }
  std::string Names() const;

 private:
  void Mark(Screen screen) { mask_ |= 1u << screen; }

  unsigned mask_ = 0;
  engine::Ref<GameManager> level_;
  int wonLevel_ = 0;       // the level the controller above has won, or 0
  bool timedOut_ = false;  // the controller above has shown its time-out screen
};
