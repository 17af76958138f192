#pragma once
#include <cstddef>
#include <functional>
#include <optional>

#include "harness/play_script.h"

// Plays a script in a live page one animation frame at a time, so that the level is seen being
// played: each frame of a wait is a frame of the page, while a tap (a press and a release, two
// frames) runs whole in one through PlayScript, so that it lands exactly as in a headless run. A
// settle runs one frame a page frame, and ends on the frame a headless run ends it.
// The frames are those of a headless run (one before the first command, then the commands'), so
// a level ends in the page as it ends there. After the last command the summary goes to
// `report` once and the session goes on as a game.
class WebScriptPlayer {
 public:
  using Report = std::function<void(const PlayScript::Summary&)>;
  WebScriptPlayer(PlayScript script, Report report);

  // Runs the page's next frame of the session at the script's frame time `dt`.
  void RunFrame(float dt);
  bool Finished() const { return reported_; }

 private:
  void StartNextCommand(float dt);

  PlayScript script_;
  Report report_;
  bool started_ = false;
  size_t next_ = 0;                           // the command to start when the current one is done
  long framesLeft_ = 0;                       // of the wait or frames command under way
  std::optional<PlayScript::Settle> settle_;  // the settle under way
  int settlesRunOut_ = 0;
  long endingFrames_ = 0;  // watched after the last command, until the end screen opens
  bool reported_ = false;
};
