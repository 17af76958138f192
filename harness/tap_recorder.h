#pragma once
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/engine_system.h"
#include "engine/core/math_types.h"
#include "engine/ui/rect.h"

// Writes the taps of a live session as a play script (see PlayScript), so that a player's
// session replays with --script: a click on a UI widget becomes "tapui PATH", a press on the
// board "tap X Y" at its world point, and the frames between become "wait S". It counts from
// the first frame of the game scene, which is where a script starts, and the session must run
// at the fixed frame time given, the one the script will be replayed at.
//
// The board acts on a press and a widget on its release, while a script tap is pressed in one
// frame and released in the next; so a board tap is written at its press and a widget's at the
// frame before its release, and each happens in the replay in the frame it happened in the
// session.
//
// Add it after the input and event systems: it reads the press they have just handled. Each
// line is flushed as it is written, so a session that ends in a crash still leaves its taps.
class TapRecorder : public engine::EngineSystem {
 public:
  TapRecorder(std::unique_ptr<std::ostream> out, float frameTime, const std::string& replayCommand);

  void BeginFrame() override;
  // Writes the frames after the last tap, so the replay ends where the session did.
  void Finish();

 private:
  void Press(engine::Vec2 screen);
  void Release(engine::Vec2 screen);
  // Writes `command` as a tap pressed in game frame `pressFrame`.
  void Record(const std::string& command, long pressFrame);
  void WriteWait(long frames);

  std::unique_ptr<std::ostream> out_;
  float frameTime_;
  bool started_ = false;
  long frame_ = 0;     // game frames since the first one of the game scene
  long replayed_ = 1;  // the frame the replay has reached: the script runner runs one before it starts
  // A widget pressed and not yet released.
  struct PressedWidget {
    std::string path;
    engine::Rect rect;  // on the screen, when pressed
    bool active = false;
  };
  PressedWidget pressed_;
};
