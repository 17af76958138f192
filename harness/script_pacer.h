#pragma once
#include "harness/play_script.h"

// Spaces a script's taps the way a person taps: a level's proof must not depend on taps that
// follow each other within a frame. Before every tap but the first a wait is added, drawn
// between the shortest and the longest gap by a generator seeded with `seed`. The draw uses only
// the generator's raw output, so a seed gives the same script with every compiler and library,
// and a failure named by its seed replays anywhere.
class ScriptPacer {
 public:
  static constexpr float kShortestGap = 0.3f;
  static constexpr float kLongestGap = 1.2f;
  // A level's proof must win with each of the pace seeds 1 to kProofSeeds.
  static constexpr unsigned kProofSeeds = 5;

  // The fixed pauses after every tap a proof must win with too: a quick player's to a slow one's,
  // and 0.05 s past the quick end. 2 s and more do not fit the longest proofs (38 taps) into the
  // 90 s clock at all.
  static constexpr float kProofPauses[] = {0.05f, 0.3f, 0.5f, 0.8f, 1.2f, 1.6f};

  static PlayScript Pace(const PlayScript& script, unsigned seed);
  // The script with a wait of `seconds` after every tap: a player who always stops that long.
  static PlayScript After(const PlayScript& script, float seconds);
};
