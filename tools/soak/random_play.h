#pragma once
#include <random>
#include <string>
#include <vector>

// Random play of the real game on the current engine, one play-script line at a time: taps on
// whatever buttons are showing and on the board, with a few frames after each. Every action is
// played through the script runner from the very line that is recorded, so a run replays
// exactly with the game's own `--script`. The random-play test and the soak tool share it.
class RandomPlay {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;  // the script runner's frame time
  static constexpr int kFramesAfterAction = 10;

  // What a seed decides before the first tap.
  struct Start {
    int level = 1;
    bool grantVideos = false;
  };

  explicit RandomPlay(unsigned seed);

  // The level and the video answer this seed plays with.
  Start Chosen() const { return start_; }
  // Enters the game scene at `start` the way the game's script runner does, and runs its
  // first frame: the ad service started, the first-meeting hints held, the music on.
  static void EnterLikeTheScriptRunner(Start start);

  // Picks one action from what is on screen now: its script lines, the frames after it
  // included. Nothing is played yet.
  std::vector<std::string> ChooseOne();
  // Plays one script line through the script runner.
  static void PlayLine(const std::string& line);

  // Paused with no screen open, no tool armed and the level still going: nothing the player can
  // tap would ever unpause it.
  static bool StuckPaused();

  // The first script lines of a replay: what the run started at, as comments.
  static std::string ScriptHeader(unsigned seed, Start start);

 private:
  std::string ChooseAction();

  std::mt19937 random_;
  Start start_;
};
