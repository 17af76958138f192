#pragma once
#include <random>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/game_manager.h"

// Random play of the real game on the current engine, one play-script line at a time: taps on
// whatever buttons and switches are showing and on the board, waits that let the clock run
// down, and now and then a level's committed proof so that levels are won, with a few frames
// after each. Every action is played through the script runner from the very line that is
// recorded, so a run replays exactly with the game's own `--script` on a data folder prepared
// with the run's store (PrepareStore). The random-play test and the soak tool share it.
class RandomPlay {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;  // the script runner's frame time
  static constexpr int kFramesAfterAction = 10;
  // A long run plays this many times the actions asked for: long enough to run out the clock.
  static constexpr int kLongRunFactor = 4;

  // The player whose progress the run starts from.
  enum class Store {
    NewPlayer,  // an empty store: the tutorial, no coins, no tools
    Returning,  // the tutorial done, coins to spend, today's gift not yet taken
    Stocked,    // a returning player with tools in stock
  };
  static constexpr Store kStores[] = {Store::NewPlayer, Store::Returning, Store::Stocked};

  // What a seed decides before the first tap.
  struct Start {
    int level = 1;
    bool grantVideos = false;
    Store store = Store::NewPlayer;
    bool playsProofs = false;  // plays a fresh level's proof most of the time
    bool waits = false;        // lets seconds of play pass now and then
    bool longRun = false;      // plays kLongRunFactor times the actions
    // Board taps are moves the rules allow, picked at random: they run into dead ends.
    bool playsMoves = false;
    // Lets the clock of some levels run out, and mostly takes the revive offer.
    bool runsOutTheClock = false;
    // The first-meeting hints open, as for a player who has met none of the pieces; a replay
    // needs the game's --meet-hints.
    bool meetsHints = false;
    // Starts on a level with a known way into a dead end, and plays it from the first position.
    bool playsIntoDeadEnd = false;
  };

  explicit RandomPlay(unsigned seed);

  // The level, the video answer and the kind of play this seed chose.
  Start Chosen() const { return start_; }
  // The actions a run of this seed plays when `asked` were asked for.
  int ActionsFor(int asked) const { return start_.longRun ? asked * kLongRunFactor : asked; }
  // Writes the store's progress into the current engine's preference store and saves it. A run
  // calls it on an engine of its own over the run's data folder; a replay prepares a folder the
  // same way (boltfall_soak --prepare-store).
  static void PrepareStore(Store store);
  static const char* StoreName(Store store);
  static bool StoreNamed(const std::string& name, Store& store);

  // Enters the game scene at `start` the way the game's script runner does, and runs its
  // first frame: the ad service started, the first-meeting hints held (unless the seed meets
  // them), the music on.
  static void EnterLikeTheScriptRunner(Start start);

  // Picks one action from what is on screen now: its script lines, the frames after it
  // included. Nothing is played yet.
  std::vector<std::string> ChooseOne();
  // Plays one script line through the script runner.
  static void PlayLine(const std::string& line);
  // What the script runner does after a whole script's last line, so a replay ends alike.
  static void EndTheRun();

  // Paused with no screen open, no tool armed and the level still going: nothing the player can
  // tap would ever unpause it.
  static bool StuckPaused();
  // Called after each action: StuckPaused after this action and after the one before. A screen
  // that closes itself late in a frame, after the level controller has set that frame's time
  // scale, leaves the game paused until the next frame; a pause that outlasts a whole action
  // of frames is stuck.
  bool StuckAfterAction();

  // A level's committed proof, and a known way from its first position into a dead end (none
  // for most levels), as script lines.
  static std::vector<std::string> ProofLines(int level);
  static std::vector<std::string> DeadEndLines(int level);
  // The levels a seed that plays into a dead end starts on.
  static std::vector<int> DeadEndLevels();

  // The first script lines of a replay: what the run started at, as comments.
  static std::string ScriptHeader(unsigned seed, Start start);

 private:
  std::vector<std::string> ChooseAction();
  // The proof of the level on the board (or its way into a dead end), if this level should be
  // played by it now.
  std::vector<std::string> ProofNow(GameManager& gm);
  // A wait that runs the level's clock out, if this level should time out now.
  std::vector<std::string> ClockOutNow(GameManager& gm);
  // The time-out screen's revive button, if the seed takes the offer now.
  std::vector<std::string> ReviveNow(const std::vector<std::string>& tappables);
  // A move the rules allow, picked at random: a tap on an unlocked bolt, then one on a hole
  // that takes it. None when no such move is left.
  std::vector<std::string> LegalMove();
  // Called once for each new level controller: what this level is to get.
  void PlanLevel(GameManager& gm);
  // What the script runner counts of these lines towards its hour of play.
  static long FramesCounted(const std::vector<std::string>& lines);
  // Whether an optional action still leaves room under the hour for the plain actions to come.
  bool Fits(const std::vector<std::string>& lines) const;

  std::mt19937 random_;
  Start start_;
  engine::Ref<GameManager> level_;  // the level controller the choices below were made for
  bool proofPending_ = false;
  bool clockOutPending_ = false;
  bool clockRunOut_ = false;  // a run runs the clock out once: a wait is three minutes of frames
  bool intoDeadEnd_ = false;  // the lines pending from the first position lead into a dead end
  bool deadEndPlayed_ = false;
  bool pausedAfterLast_ = false;
  long framesCounted_ = 0;
};
