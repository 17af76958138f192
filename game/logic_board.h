#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math_types.h"
#include "game/board_hole.h"
#include "game/bolt_hold.h"
#include "game/dead_end_rule.h"
#include "game/level_builder.h"
#include "game/level_template.h"
#include "game/plank_capsule.h"

// A level reduced to logic, for the editor's winnability check: which board hole each bolt is
// in, where each plank hangs or whether it is down, and whether the locks are open. A plank with
// two or more bolts stays put, one on a single bolt swings until it hangs straight below it, one
// with none drops straight down; a key opens every lock when a swing or a drop passes over it.
// Planks resting on each other are left out, so a plan found here is a proof to replay in the
// real game, not a promise. (The level analyser keeps the same model for its figures.)
class LogicBoard {
 public:
  enum class Place : std::int8_t { Rest, Hanging, Down };
  struct Pose {
    Place place = Place::Rest;
    std::int8_t pivot = 0;       // the plank's own hole it hangs from
    std::int16_t boardHole = 0;  // the board hole of that pivot
    bool operator==(const Pose&) const = default;
  };
  // Per board hole: empty, a bolt, a locked bolt.
  enum Occupant : std::int8_t { kEmpty = 0, kBolt = 1, kLockedBolt = 2 };
  struct State {
    std::vector<std::int8_t> holes;
    std::vector<Pose> planks;
    bool opened = false;
    std::string Key() const;
  };
  struct Move {
    int from = 0, to = 0;  // board holes
  };

  explicit LogicBoard(const LevelTemplate& level);

  // The level as built, after any plank that starts on a single bolt has swung.
  State Start() const;
  std::vector<Move> Moves(const State& state) const;
  State Apply(const State& state, Move move) const;
  bool Won(const State& state) const;
  // Board holes a bolt may go to: not covered, not locked, not a reward hole.
  std::vector<int> FreeHoles(const State& state) const;
  // Bolts that sit in a hole of a plank still up: each of them has to move at least once more.
  int BoltsStillHolding(const State& state) const;
  // The move puts its bolt back into a plank still up that it holds now.
  bool Repins(const State& state, Move move) const;
  // A locked bolt still holds a plank and no fall left to any other plank passes over a key.
  bool LockShutForGood(const State& state) const;
  // The state as the game's dead-end rule reads a board.
  DeadEndRule::Position RulePosition(const State& state) const;
  static int PlanksDown(const State& state);

  int PlankCount() const { return static_cast<int>(planks_.size()); }
  int HoleCount() const { return static_cast<int>(holes_.size()); }
  engine::Vec2 HoleAt(int hole) const { return holes_[static_cast<size_t>(hole)].at; }

  static constexpr float kCoverRadius = BoardHole::kCoverRadius;
  static constexpr float kBoltRadius = LevelTemplate::kBoltRadius;
  // A board hole this near a plank hole's centre reads free through it; a bolt this near holds it.
  static constexpr float kThroughHole = 0.035f;
  static constexpr float kHoldRadius = BoltHold::kHoldRadius;
  static constexpr float kKeyRadius = LevelBuilder::kKeyRadius;

 private:
  struct Plank {
    PlankCapsule rest;
    std::vector<float> along;  // the plank's holes along its centre line, from its centre
  };

  PlankCapsule Sweep(int plank, const Pose& pose) const;
  engine::Vec2 PlankHole(int plank, const Pose& pose, int index) const;
  bool Covered(const State& state, int hole) const;
  bool HoleLocked(const State& state, int hole) const;
  // The plank's holes that have a bolt in them, as (plank hole, board hole) pairs.
  std::vector<std::pair<int, int>> Pins(const State& state, int plank) const;
  void Settle(State& state) const;
  bool SettlePlank(State& state, int plank) const;
  void TouchKeys(State& state, bool touched) const;
  bool AnyKeyOnSwing(const PlankCapsule& from, engine::Vec2 pivot) const;
  bool AnyKeyOnDrop(const PlankCapsule& from) const;

  std::vector<Plank> planks_;
  std::vector<LevelTemplate::Hole> holes_;
  std::vector<engine::Vec2> keys_;
  State start_;
};
