#pragma once
#include <cstdint>
#include <random>

#include "tools/level_gen/level_design.h"

// Designs the generated levels: planks on a lattice of board points, some boards as mirrored
// pictures, with bolts, spare holes, locks and a key. The lattice is
// 1.4 apart: a diagonal plank then passes 0.99 from its neighbouring points, clear of a bolt head
// (0.5 + 0.43) and of the free-hole test (0.5 + 0.4), so every point under wood is a hole of it.
class LevelDesigner {
 public:
  // How hard a level is; grows from level 11 to level 119.
  struct Ramp {
    int planks = 3;                // the designer stops adding once it reaches this many
    int maxHoles = 2;              // per plank, at least two
    int spareHoles = 5;            // board holes under no plank at the start, reward hole aside
    float boltFill = 0.5f;         // share of a plank's holes that start bolted
    float plankHoleChance = 1.0f;  // an empty plank hole has a board hole under it
    float hangChance = 0;          // a new plank hangs from a single hole
    float mirrorChance = 0;        // the board is a mirrored picture
    float shareChance = 0;         // a new plank may take a bolt of an earlier one
    float angleChance = 0;         // a new plank is diagonal
    float lockChance = 0;          // the level has a key and locks
    float rewardChance = 0;        // the level has a reward hole (never needed to win)
    float layerReuse = 0;          // a new plank joins a layer that already has planks
  };

  // `ease` steps a level back towards an easier board (one more spare hole and fewer locks a
  // step), for a level none of whose harder candidates could be proven won.
  static Ramp RampFor(int level, int ease = 0);
  // The ramp of a deep board: as many moves again to a win, in the same scarce room.
  static Ramp DeepRampFor(int level, int ease = 0);
  static constexpr int kDeepPlanks = 13;
  // Where a level sits on the campaign's saw-tooth, from 0 (level 11) to 1 (level 119).
  static float Difficulty(int level);
  // The place in each band of ten that eases off.
  static constexpr int kBreather = 4;
  static LevelDesign Design(int level, std::uint32_t seed, int ease = 0, bool deep = false);
  static constexpr int kMaxEase = 3;

  static constexpr int kColumns = 6;
  static constexpr int kRows = 9;
  static constexpr float kSpacing = 1.4f;
  static engine::Vec2 Point(int column, int row);
  static constexpr float kKeyY = -5.6f;
};
