#include "tools/level_analyser/sample_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

using Players = LevelFigures::Players;
using Comparison = SampleCheck::Comparison;

// One figure of one player: which games count.
struct Measure {
  const char* player;
  const char* figure;
  // Two member pointers in a row select a counter: `who` picks the player's block within a row,
  // `count` the field within that block. A further measure is just another line in kMeasures.
  Players LevelFigures::*who;
  int Players::*count;
};

constexpr Measure kMeasures[] = {
    {"random", "win rate", &LevelFigures::random, &Players::wins},
    {"random", "dead-end share", &LevelFigures::random, &Players::deadEnds},
    {"careful", "win rate", &LevelFigures::careful, &Players::wins},
    {"careful", "dead-end share", &LevelFigures::careful, &Players::deadEnds},
};

struct Tally {
  int count = 0, games = 0;
  void Add(const LevelFigures& row, const Measure& m) {
    count += (row.*m.who).*m.count;
    games += (row.*m.who).games;
  }
};

// The logarithm of n choose k, through lgamma(n + 1) = ln n!. Working in logarithms keeps the
// factorials of large game counts from overflowing; only the final, small ratio is exponentiated.
double LogChoose(int n, int k) { return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0); }

// How the `total` counted games would fall between table and sample if both played at one rate:
// the sample's count is hypergeometric.
class Spread {
 public:
  Spread(int total, int tableGames, int sampleGames) {
    const int games = tableGames + sampleGames;
    total = std::clamp(total, 0, games);
    least_ = std::max(0, total - tableGames);
    const int most = std::min(total, sampleGames);
    double sum = 0;
    for (int x = least_; x <= most; ++x) {
      chance_.push_back(
          std::exp(LogChoose(total, x) + LogChoose(games - total, sampleGames - x) - LogChoose(games, sampleGames)));
      sum += chance_.back();
    }
    for (double& c : chance_) c /= sum;  // the rounding of the logarithms out
  }
  int Least() const { return least_; }
  int Most() const { return least_ + static_cast<int>(chance_.size()) - 1; }
  double AtMost(int x) const { return Sum(least_, x); }
  double AtLeast(int x) const { return Sum(x, Most()); }

 private:
  double Sum(int from, int to) const {
    double sum = 0;
    for (int x = std::max(from, least_); x <= std::min(to, Most()); ++x)
      sum += chance_[static_cast<size_t>(x - least_)];
    return sum;
  }
  int least_ = 0;
  std::vector<double> chance_;
};

Comparison Compared(int first, int last, const Measure& m, Tally table, Tally sample, double alpha) {
  Comparison c;
  c.firstLevel = first, c.lastLevel = last;
  c.player = m.player, c.figure = m.figure;
  c.tableCount = table.count, c.tableGames = table.games;
  c.sampleCount = sample.count, c.sampleGames = sample.games;
  // The early return keeps the defaults of Comparison, a chance of 1 and agreement, and avoids
  // dividing by zero games below.
  if (table.games <= 0 || sample.games <= 0) {  // nothing to compare: anything goes
    c.allowedBelow = -1, c.allowedAbove = 1;
    return c;
  }
  c.difference = c.SampleRate() - c.TableRate();
  const int total = table.count + sample.count;
  const SampleCheck::Accepted accepted = SampleCheck::AcceptedCounts(total, table.games, sample.games, alpha);
  // The difference the sample would show with that count, the table keeping the rest.
  const auto differenceAt = [&](int x) {
    // The total stays fixed, so a higher sample count lowers the table's. With 55 counted games,
    // 10 sampled and 100 in the table, x = 8 gives 0.80 - 0.47 = +0.33.
    return static_cast<double>(x) / sample.games - static_cast<double>(total - x) / table.games;
  };
  c.allowedBelow = differenceAt(accepted.lowest);
  c.allowedAbove = differenceAt(accepted.highest);
  c.chance = SampleCheck::Chance(total, table.games, sample.games, sample.count);
  c.agrees = sample.count >= accepted.lowest && sample.count <= accepted.highest;
  return c;
}

// The map points into `rows`, which must outlive it. When a level occurs twice the later row wins.
// Iteration is in ascending level order, which Compare needs to find a band's ends.
std::map<int, const LevelFigures*> ByLevel(const std::vector<LevelFigures>& rows) {
  std::map<int, const LevelFigures*> byLevel;
  for (const LevelFigures& r : rows) byLevel[r.level] = &r;
  return byLevel;
}

}  // namespace

double SampleCheck::Alpha(double z) { return std::erfc(z / std::sqrt(2.0)); }

SampleCheck::Accepted SampleCheck::AcceptedCounts(int total, int tableGames, int sampleGames, double alpha) {
  const Spread spread(total, tableGames, sampleGames);
  // Each end moves inward while the tail up to and including it is below alpha / 2. With chances
  // 10/35, 20/35 and 5/35 for 2, 3 and 4 and alpha 0.6, both outer counts go (0.29 and 0.14 are
  // below 0.3) and only 3 is accepted. The ends stop when they meet, so at least one count
  // remains.
  Accepted accepted{spread.Least(), spread.Most()};
  while (accepted.lowest < accepted.highest && spread.AtMost(accepted.lowest) < alpha / 2) ++accepted.lowest;
  while (accepted.highest > accepted.lowest && spread.AtLeast(accepted.highest) < alpha / 2) --accepted.highest;
  return accepted;
}

double SampleCheck::Chance(int total, int tableGames, int sampleGames, int sampleCount) {
  const Spread spread(total, tableGames, sampleGames);
  // Both tails include sampleCount itself, so near the middle twice the smaller one can exceed 1
  // and is capped.
  return std::min(1.0, 2 * std::min(spread.AtMost(sampleCount), spread.AtLeast(sampleCount)));
}

SampleCheck::Result SampleCheck::Compare(const std::vector<LevelFigures>& table,
                                         const std::vector<LevelFigures>& sample, const Options& options) {
  const double alpha = Alpha(options.z);
  const std::map<int, const LevelFigures*> rows = ByLevel(table);
  Result result;
  // Per band: its first and last sampled level, and both tallies of every measure.
  struct Band {
    int first = 0, last = 0;
    Tally table[std::size(kMeasures)], sample[std::size(kMeasures)];
  };
  std::map<int, Band> bands;
  for (const auto& [level, sampled] : ByLevel(sample)) {
    const auto row = rows.find(level);
    if (row == rows.end()) {
      result.missingRows.push_back(level);
      continue;
    }
    Band& band = bands[(level - 1) / std::max(1, options.bandSize)];
    if (band.first == 0) band.first = level;
    band.last = level;
    for (size_t m = 0; m < std::size(kMeasures); ++m) {
      Tally fromTable, fromSample;
      fromTable.Add(*row->second, kMeasures[m]);
      fromSample.Add(*sampled, kMeasures[m]);
      band.table[m].Add(*row->second, kMeasures[m]);
      band.sample[m].Add(*sampled, kMeasures[m]);
      if (options.perLevel) result.levels.push_back(Compared(level, level, kMeasures[m], fromTable, fromSample, alpha));
    }
  }
  for (const auto& [index, band] : bands)
    for (size_t m = 0; m < std::size(kMeasures); ++m)
      result.bands.push_back(Compared(band.first, band.last, kMeasures[m], band.table[m], band.sample[m], alpha));
  return result;
}

std::vector<std::string> SampleCheck::Result::Failures() const {
  std::vector<std::string> failures;
  for (int level : missingRows)
    failures.push_back("level " + std::to_string(level) + ": sampled, but the table has no row");
  for (const std::vector<Comparison>* list : {&bands, &levels})
    for (const Comparison& c : *list)
      if (!c.agrees) failures.push_back(c.Line());
  return failures;
}

std::string SampleCheck::Comparison::Scope() const {
  if (firstLevel == lastLevel) return "level " + std::to_string(firstLevel);
  return "levels " + std::to_string(firstLevel) + "-" + std::to_string(lastLevel);
}

std::string SampleCheck::Comparison::Line() const {
  char text[256];
  std::snprintf(text, sizeof text,
                "%s, %s player, %s: sample %.1f %% (%d/%d), table %.1f %% (%d/%d), difference %+.1f points, "
                "allowed %+.1f to %+.1f, chance %.2g",
                Scope().c_str(), player.c_str(), figure.c_str(), SampleRate() * 100, sampleCount, sampleGames,
                TableRate() * 100, tableCount, tableGames, difference * 100, allowedBelow * 100, allowedAbove * 100,
                chance);
  return text;
}
