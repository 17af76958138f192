#pragma once
#include <string>
#include <vector>

#include "tools/level_analyser/level_figures.h"

// Whether a fresh, small sample of playouts agrees with the campaign's table within the sampling
// error of both. Each player's win rate and dead-end share is compared per band of levels, pooled
// so that a few games a level still have power, and per level, so that one plainly wrong row
// shows too.
//
// The comparison is exact rather than a normal approximation: given the wins (or dead ends) of
// table and sample together, the sample's share of them is hypergeometric when both were drawn
// from one rate, and the sample agrees while its count lies inside the central 1 - alpha of that
// distribution. Dead ends are rare events, a handful a band, where the normal approximation is far
// too strict. Pooling levels of different rates only narrows the true spread, so a band's test
// errs on the side of agreeing.
class SampleCheck {
 public:
  struct Options {
    int bandSize = 10;  // levels 1-10, 11-20, ...
    // Two-sided, in standard deviations of a normal: 3.5 lets an honest table fail about once in
    // two thousand comparisons.
    double z = 3.5;
    bool perLevel = true;
  };

  struct Comparison {
    int firstLevel = 0, lastLevel = 0;  // one level, or a band
    std::string player;                 // "random" or "careful"
    std::string figure;                 // "win rate" or "dead-end share"
    int tableCount = 0, tableGames = 0;
    int sampleCount = 0, sampleGames = 0;
    // The sample's rate minus the table's, as observed and as far as the test allows either way.
    double difference = 0, allowedBelow = 0, allowedAbove = 0;
    // Twice the chance of a sample at least this far out on its side, if table and sample played
    // at one rate: the sample agrees while this is at least alpha.
    double chance = 1;
    bool agrees = true;

    double TableRate() const { return tableGames > 0 ? static_cast<double>(tableCount) / tableGames : 0.0; }
    double SampleRate() const { return sampleGames > 0 ? static_cast<double>(sampleCount) / sampleGames : 0.0; }
    std::string Scope() const;
    std::string Line() const;
  };

  struct Result {
    std::vector<Comparison> bands;
    std::vector<Comparison> levels;  // empty unless Options::perLevel
    std::vector<int> missingRows;    // sampled levels the table has no row for
    std::vector<std::string> Failures() const;
  };

  // Compares every sampled level with its row of the table; table rows that were not sampled are
  // left out, bands included.
  static Result Compare(const std::vector<LevelFigures>& table, const std::vector<LevelFigures>& sample) {
    return Compare(table, sample, Options{});
  }
  static Result Compare(const std::vector<LevelFigures>& table, const std::vector<LevelFigures>& sample,
                        const Options& options);

  // The counts in [lowest, highest] that a sample of `sampleGames` may show, given `total` counted
  // games among `tableGames + sampleGames`, at the two-sided level `alpha`.
  struct Accepted {
    int lowest = 0, highest = 0;
  };
  static Accepted AcceptedCounts(int total, int tableGames, int sampleGames, double alpha);
  // Twice the smaller tail at `sampleCount` of that distribution, at most 1.
  static double Chance(int total, int tableGames, int sampleGames, int sampleCount);
  static double Alpha(double z);
};
