#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/level_analyser/curve_check.h"
#include "tools/level_analyser/level_figures.h"

// Chooses one measured candidate for every open slot of the campaign so that the whole meets the
// curve's goals, with room to spare where the figures allow it. Goals between neighbours (band
// starts, breathers, drops) make the slots depend on each other, so the choice is made over the
// whole campaign: starting from each slot's best fit to the wanted curve, one slot at a time is
// changed while that lowers the campaign's cost.
class CampaignPicker {
 public:
  // A candidate for a slot. One level file may be offered to several slots (a board measured in
  // one slot plays the same in a neighbouring one); it is picked for one at most.
  struct Option {
    std::string id;        // the same for every offer of one board
    LevelFigures figures;  // as measured, with `level` set to the slot it is offered to
  };
  // `fixed`: rows of the slots that are not open (the hand-made levels); `options`: per open
  // slot, its candidates; `shakes`: how many times a few slots are shaken loose after the descent.
  // Answers, per open slot, the chosen index.
  // `start`, when given, is a second place to descend from (the committed campaign, say): the
  // better of the two descents is kept, so a pick is never worse than a campaign it was offered.
  static std::map<int, size_t> Pick(const std::vector<LevelFigures>& fixed,
                                    const std::map<int, std::vector<Option>>& options, int shakes = kShakes,
                                    const std::map<int, size_t>& start = {});
  static constexpr int kShakes = 40;
  // Lower is better: broken goals first, then goals met only narrowly, then the distance from
  // the wanted curve.
  static double Cost(const std::vector<LevelFigures>& rows);
  // The random player's win rate the curve aims at on a level from the first after the
  // tutorial on: a falling saw-tooth with a breather at each band's start and fifth level.
  static double WantedRandomWins(int level);
  // The goals narrowed by a margin, so that a fresh sample of games still meets the real ones.
  static CurveCheck::Goals Narrowed();

  // The curve of the player who looks a move ahead, where it was measured: the levels after the
  // first bands should beat it often enough that a win is earned (it wins 40-90 %, its median
  // win taking 40-75 % of the clock at its one move every 1.5 s), and it should almost never meet a
  // position it cannot win (a dead end in at most 15 % of its games on any level). Difficulty
  // that such a player meets is order and planning; one that it cannot is luck.
  struct LookaheadGoals {
    int from = 31;
    double winsMin = 0.40, winsMax = 0.90;
    double shareMin = 0.40, shareMax = 0.75;
    double maxDeadEndShare = 0.15;
  };
  static LookaheadGoals NarrowedLookahead();
  // The lookahead goals the rows miss, one per level and goal; rows without its games are not
  // judged.
  static std::vector<std::string> LookaheadMisses(const std::vector<LevelFigures>& rows, const LookaheadGoals& goals);
  static std::vector<std::string> LookaheadMisses(const std::vector<LevelFigures>& rows) {
    return LookaheadMisses(rows, LookaheadGoals{});
  }
  // The lookahead player's win rate the curve aims at: a saw-tooth inside its goals, falling
  // along the campaign, with a breather at each band's start and fifth level.
  static double WantedLookaheadWins(int level);
};
