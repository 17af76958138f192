#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/input/key.h"

// A scripted session of the real game, for headless runs, tests and the level tools. One
// command per line, '#' starts a comment:
//   tap X Y       tap the board at world point (X, Y)
//   tapui PATH    tap the centre of a UI node, e.g. tapui /Canvas/GameManager/GamePanel/Settings Button
//   wait S        let S seconds of frames pass
//   frames N      run N frames
//   key NAME      press a key: up, down, left, right, enter or escape (the keyboard's way through
//                 the game, which a pad's buttons send too)
// A tap and a key take two frames each (press, and what it does).
class PlayScript {
 public:
  struct Command {
    enum class Kind { Tap, TapUi, Wait, Frames, Key };
    Kind kind = Kind::Wait;
    engine::Key key = engine::Key::Enter;
    engine::Vec2 point;
    std::string path;
    float seconds = 0;
    int frames = 0;
    int line = 0;
    // The frames a wait or a frames command runs at `frameTime` a frame; 0 for a tap. A wait of
    // whole frames is not lengthened by float noise.
    int FramesAt(float frameTime) const;
  };

  // The state of the level when a script ends.
  struct Summary {
    int level = 0;
    std::string state;  // "won", "lost" or "running"
    int planksLeft = 0;
    float timeLeft = 0;
    std::string Line() const;
  };

  PlayScript() = default;
  explicit PlayScript(std::vector<Command> commands) : commands_(std::move(commands)) {}

  // Answers none and sets `error` to "<name>:<line>: <what>" on a bad line.
  static std::optional<PlayScript> Parse(const std::string& text, const std::string& name, std::string& error);

  // Runs the commands on the current engine at a fixed frame time and reports the level.
  // A UI path that does not exist is logged and skipped.
  Summary Run(float frameTime) const;

  static Summary Observe();

  const std::vector<Command>& Commands() const { return commands_; }

 private:
  void RunCommand(const Command& command, float frameTime) const;
  std::vector<Command> commands_;
};
