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
//   settle [S]    run frames until the board is still (see Settle below), for at most S seconds
//                 (10 when not given); a settle that runs out is counted in the summary
//   key NAME      press a key: up, down, left, right, enter or escape (the keyboard's way through
//                 the game, which a pad's buttons send too)
// A tap and a key take two frames each (press, and what it does).
class PlayScript {
 public:
  struct Command {
    enum class Kind { Tap, TapUi, Wait, Frames, Settle, Key };
    Kind kind = Kind::Wait;
    engine::Key key = engine::Key::Enter;
    engine::Vec2 point;
    std::string path;
    float seconds = 0;  // of a wait; the longest a settle may run
    int frames = 0;
    int line = 0;
    // The frames a wait or a frames command runs at `frameTime` a frame, and the most a settle
    // may run; 0 for a tap. A wait of whole frames is not lengthened by float noise.
    int FramesAt(float frameTime) const;
  };

  // The state of the level when a script ends.
  struct Summary {
    int level = 0;
    std::string state;  // "won", "lost" or "running"
    int planksLeft = 0;
    float timeLeft = 0;
    int settlesRunOut = 0;  // settle commands that reached their longest before the board was still
    std::string Line() const;
  };

  // A settle under way, one frame at a time, so that a headless run and a page that shows each
  // frame end it on the same frame. The board is still once every physics body has slept, been
  // retired or moved slower than kRestSpeed and turned slower than kRestTurn after each of
  // kStillFrames frames in a row: one still frame alone may be the top of a swing, or the frame
  // before a moved bolt's plank is first stepped.
  class Settle {
   public:
    static constexpr float kLongestByDefault = 10;
    static constexpr float kLongest = 60;
    // The game's own idea of a board at rest (its dead-end hint): a plank on one bolt creeps the
    // last degrees to hanging straight for many seconds, too slowly to change what a tap meets.
    static constexpr float kRestSpeed = 0.05f;  // units a second
    static constexpr float kRestTurn = 3.0f;    // degrees a second
    static constexpr int kStillFrames = 12;

    Settle(const Command& command, float frameTime);
    // Runs the next frame; answers whether the settle is over.
    bool RunFrame();
    bool RanOut() const { return ranOut_; }

   private:
    float frameTime_;
    int framesLeft_;
    int stillFrames_ = 0;
    bool ranOut_ = false;
  };

  PlayScript() = default;
  explicit PlayScript(std::vector<Command> commands) : commands_(std::move(commands)) {}

  // Answers none and sets `error` to "<name>:<line>: <what>" on a bad line.
  static std::optional<PlayScript> Parse(const std::string& text, const std::string& name, std::string& error);

  // Runs the commands on the current engine at a fixed frame time and reports the level. A UI
  // path that does not exist is logged and skipped. A level the script ended is then watched
  // until its end screen opens (at most kLongestEnding), as a player would see it, unless a
  // caller that runs the script a piece at a time does that itself.
  Summary Run(float frameTime, bool watchTheEnding = true) const;
  // The level has ended and its end screen has not opened yet.
  static bool EndingUnderWay();
  // The end sequences open their screens within a few seconds of the level's end.
  static constexpr float kLongestEnding = 10.0f;

  static Summary Observe();

  const std::vector<Command>& Commands() const { return commands_; }

 private:
  // Answers whether a settle ran out.
  bool RunCommand(const Command& command, float frameTime) const;
  static void WatchTheEnding(float frameTime);
  std::vector<Command> commands_;
};
