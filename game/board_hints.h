#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/object.h"
#include "game/covered_holes.h"
#include "game/dead_end_rule.h"

namespace engine {
class Node;
}

class Bar;
class BoardMoves;
class Bolt;
class BoardHole;

// What the board tells the player without being asked: while a bolt is lifted every hole the
// hole rule would take it to glows softly; once the board has come to rest in a dead end, the
// restart button pulses and a toast says what is left, once for each such position; a bolt that
// holds more than one plank wears a ring. A dead end is a board where no bolt can go anywhere,
// not even into a hole a video would open, or one from which no plank can ever come down (or
// none can reach the key a locked plank waits for), however many moves are left: the dead-end
// rule's reading of the board, which without a search calls a room trap only where no plank can
// swing.
// It changes no state of the game: it only reads the pieces and lights pictures.
class BoardHints : public engine::Component {
 public:
  // Wired by the scene layout.
  engine::Ref<engine::Node> restartButton;

  void Start() override;
  void Update() override;

  bool DeadEndShown() const { return deadEnd_; }
  // Which holes a piece covers, kept while a bolt is lifted.
  const CoveredHoles& Cover() const { return cover_; }

  static constexpr float kCheckSeconds = 0.25f;
  // Below these speeds a plank counts as at rest.
  static constexpr float kRestSpeed = 0.05f;
  static constexpr float kRestTurn = 3.0f;  // degrees per second
  static constexpr float kPulsesPerSecond = 1.4f;
  static constexpr const char* kToolTip = "No moves left! Use a tool or restart.";
  static constexpr const char* kRestartTip = "No moves left! Restart to try again.";
  static constexpr const char* kStuckToolTip = "No plank can come down! Use a tool or restart.";
  static constexpr const char* kStuckRestartTip = "No plank can come down! Restart to try again.";
  static constexpr const char* kLockTip = "The lock can no longer open! Restart to try again.";
  static constexpr std::array<const char*, 5> kDeadEndTips = {kToolTip, kRestartTip, kStuckToolTip, kStuckRestartTip,
                                                              kLockTip};

 private:
  // What the player has done to the board: where the bolts are and which holes are shut.
  struct Position {
    std::vector<std::optional<engine::Vec2>> bolts;  // none once removed
    std::vector<bool> shut;                          // locked, then reward, for each hole
    bool operator==(const Position&) const = default;
  };

  void UpdateGlow();
  void CheckDeadEnd();
  // What kind of dead end the board at rest is in; Open where it is none.
  static DeadEndRule::Verdict Judge(const BoardMoves& moves);
  static const char* TipFor(DeadEndRule::Verdict verdict, int tools);
  // Nothing on the board moves, and nothing stands balanced where it will tip.
  bool BoardAtRest() const;
  bool AtRest(const Bar& bar) const;
  Position PositionNow() const;
  void SetPulse(bool on);
  void MarkSharedBolts();
  // The level's bolts that pass through `bar` now: the ones gathered at start, as a level makes no
  // others, so that no check walks the scene for them.
  std::vector<const Bolt*> BoltsThrough(const Bar& bar) const;

  std::vector<engine::Ref<BoardHole>> holes_;
  std::vector<engine::Ref<Bolt>> bolts_;
  float sinceCheck_ = 0;
  bool glowing_ = false;
  // The bolt the glow was lit for: a new lift tests every hole again.
  engine::Ref<Bolt> litFor_;
  CoveredHoles cover_;
  bool deadEnd_ = false;
  // Where the last check found the board stuck, and where the player was last told so.
  std::optional<Position> stuckAt_;
  std::optional<Position> toldAt_;
};
