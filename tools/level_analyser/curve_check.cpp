#include "tools/level_analyser/curve_check.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "tools/level_analyser/analysis_table.h"

namespace {

using Violation = CurveCheck::Violation;
using Goals = CurveCheck::Goals;
using Rows = std::map<int, const LevelFigures*>;

// For messages only; the checks compare unrounded shares. A rate of 0.604 against a cap of 0.60 is
// a breach although both print as 60 %.
std::string Percent(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f %%", share * 100);
  return text;
}

// The map holds pointers into `rows`, which must outlive it. Its ascending order is what the
// checks use for early exits, neighbours and the last level. If a level occurs twice, the later
// row wins.
Rows ByLevel(const std::vector<LevelFigures>& rows) {
  Rows byLevel;
  for (const LevelFigures& r : rows) byLevel[r.level] = &r;
  return byLevel;
}

// Throws if the level has no row, so callers test `rows.count` first or take the level from the
// map itself.
double RandomRate(const Rows& rows, int level) { return rows.at(level)->random.WinRate(); }

void CheckTutorial(const Rows& rows, const Goals& g, std::vector<Violation>& out) {
  for (const auto& [level, r] : rows) {
    if (level > g.tutorialLast) break;
    if (r->careful.WinRate() < g.tutorialCarefulMin)
      out.push_back(
          {level, "tutorial careful wins", Percent(r->careful.WinRate()) + " < " + Percent(g.tutorialCarefulMin)});
    if (r->random.deadEnds + r->careful.deadEnds > 0)
      out.push_back({level, "no dead end on a tutorial level",
                     std::to_string(r->random.deadEnds + r->careful.deadEnds) + " games reached one"});
  }
}

void CheckDeadEnds(const Rows& rows, const Goals& g, std::vector<Violation>& out) {
  for (const auto& [level, r] : rows) {
    if (r->random.lockDeadEnds + r->careful.lockDeadEnds > 0)
      out.push_back({level, "no lock dead end",
                     std::to_string(r->random.lockDeadEnds + r->careful.lockDeadEnds) + " games trapped by a lock"});
    if (r->careful.DeadEndShare() > g.maxDeadEndShare)
      out.push_back(
          {level, "careful dead-end share", Percent(r->careful.DeadEndShare()) + " > " + Percent(g.maxDeadEndShare)});
  }
}

void CheckRates(const Rows& rows, const Goals& g, std::vector<Violation>& out) {
  for (const auto& [level, r] : rows) {
    for (const auto& [from, cap] : g.randomCaps)
      if (level >= from && r->random.WinRate() > cap) {
        out.push_back({level, "random wins by level " + std::to_string(from),
                       Percent(r->random.WinRate()) + " > " + Percent(cap)});
        break;
      }
    if (level >= g.carefulFrom && (r->careful.WinRate() < g.carefulMin || r->careful.WinRate() > g.carefulMax))
      out.push_back(
          {level, "careful wins",
           Percent(r->careful.WinRate()) + " outside " + Percent(g.carefulMin) + "-" + Percent(g.carefulMax)});
  }
}

// First level of the band that holds `level`, for levels after the tutorial. With the tutorial
// ending at 10 and bands of ten, level 25 gives 25 - 14 % 10 = 21, and level 11 gives itself.
int BandStart(int level, const Goals& g) { return level - (level - g.tutorialLast - 1) % g.bandSize; }

void CheckSawTooth(const Rows& rows, const Goals& g, std::vector<Violation>& out) {
  const int first = g.tutorialLast + 1;
  for (int start = first + g.bandSize; rows.count(start); start += g.bandSize) {
    const int previousEnd = start - 1, previousStart = start - g.bandSize;
    if (rows.count(previousEnd) && RandomRate(rows, start) <= RandomRate(rows, previousEnd))
      out.push_back({start, "band starts easier than the last ended",
                     Percent(RandomRate(rows, start)) + " <= " + Percent(RandomRate(rows, previousEnd)) + " on level " +
                         std::to_string(previousEnd)});
    if (rows.count(previousStart) && RandomRate(rows, start) > RandomRate(rows, previousStart))
      out.push_back({start, "band starts harder than the last started",
                     Percent(RandomRate(rows, start)) + " > " + Percent(RandomRate(rows, previousStart)) +
                         " on level " + std::to_string(previousStart)});
  }
}

void CheckDrops(const Rows& rows, const std::set<int>& breathers, const Goals& g, std::vector<Violation>& out) {
  for (const auto& [level, r] : rows) {
    if (level <= g.tutorialLast + 1 || !rows.count(level - 1)) continue;
    const double drop = RandomRate(rows, level - 1) - r->random.WinRate();
    if (drop > g.maxDrop && !breathers.count(level - 1))
      out.push_back({level, "drop between neighbours",
                     Percent(drop) + " > " + Percent(g.maxDrop) + " from level " + std::to_string(level - 1)});
  }
}

void CheckBreatherGaps(const Rows& rows, const std::set<int>& breathers, const Goals& g, std::vector<Violation>& out) {
  if (rows.empty() || rows.rbegin()->first <= g.tutorialLast) return;
  int last = g.tutorialLast;
  for (const auto& [level, r] : rows) {
    if (level <= g.tutorialLast) continue;
    if (breathers.count(level))
      last = level;
    else if (level - last > g.maxBreatherGap) {
      out.push_back(
          {level, "breather about every fifth level", std::to_string(level - last) + " levels since the last"});
      last = level;  // one line per overlong stretch
    }
  }
}

// Band means along the campaign from the first band after the tutorial.
template <typename Measure>
void CheckNotGrowing(const Rows& rows, const Goals& g, const std::string& goal, Measure measure,
                     std::vector<Violation>& out) {
  std::map<int, std::pair<double, int>> bands;
  for (const auto& [level, r] : rows)
    if (level > g.tutorialLast) {
      auto& band = bands[BandStart(level, g)];
      band.first += measure(*r), ++band.second;
    }
  double previous = -1;
  for (const auto& [start, band] : bands) {
    const double mean = band.first / band.second;
    if (previous >= 0 && mean > previous + 1e-9) {
      char text[64];
      std::snprintf(text, sizeof text, "band mean %.1f > %.1f before", mean, previous);
      out.push_back({start, goal, text});
    }
    previous = mean;
  }
}

void CheckTime(const Rows& rows, const Goals& g, std::vector<Violation>& out) {
  if (rows.empty()) return;
  const int from = rows.rbegin()->first - g.timedLevels + 1;
  for (auto it = rows.lower_bound(from); it != rows.end(); ++it) {
    const double median = it->second->careful.medianWinSeconds;
    const double share = median < 0 ? 0 : median / g.targetTime;
    if (share < g.timeShareMin || share > g.timeShareMax)
      out.push_back({it->first, "careful median win uses 40-75 % of the time",
                     median < 0 ? std::string("no win")
                                : Percent(share) + " of " + std::to_string(static_cast<int>(g.targetTime)) + " s"});
  }
}

}  // namespace

std::string CurveCheck::Violation::Line() const {
  return "level " + std::to_string(level) + ": " + goal + ": " + detail;
}

// The first ramp level cannot be a breather, nor can one whose predecessor has no row. The
// tolerance lets a rise of exactly `breatherRise` count: in floating point 0.2 + 0.1 is slightly
// more than 0.3, so 30 % after 20 % would otherwise be missed.
std::vector<int> CurveCheck::Breathers(const std::vector<LevelFigures>& rows, const Goals& goals) {
  const Rows byLevel = ByLevel(rows);
  std::vector<int> breathers;
  for (const auto& [level, r] : byLevel)
    if (level > goals.tutorialLast + 1 && byLevel.count(level - 1) &&
        r->random.WinRate() >= RandomRate(byLevel, level - 1) + goals.breatherRise - 1e-9)
      breathers.push_back(level);
  return breathers;
}

std::vector<Violation> CurveCheck::Check(const std::vector<LevelFigures>& rows, const Goals& goals) {
  const Rows byLevel = ByLevel(rows);
  const std::vector<int> list = Breathers(rows, goals);
  const std::set<int> breathers(list.begin(), list.end());
  std::vector<Violation> out;
  CheckTutorial(byLevel, goals, out);
  CheckDeadEnds(byLevel, goals, out);
  CheckRates(byLevel, goals, out);
  CheckSawTooth(byLevel, goals, out);
  CheckDrops(byLevel, breathers, goals, out);
  CheckBreatherGaps(byLevel, breathers, goals, out);
  CheckNotGrowing(
      byLevel, goals, "free places not growing",
      [](const LevelFigures& r) { return static_cast<double>(r.freePlaces); }, out);
  CheckNotGrowing(
      byLevel, goals, "opening moves not growing",
      [](const LevelFigures& r) { return static_cast<double>(r.openingMoves); }, out);
  CheckTime(byLevel, goals, out);
  std::stable_sort(out.begin(), out.end(), [](const Violation& a, const Violation& b) { return a.level < b.level; });
  return out;
}

std::vector<Violation> CurveCheck::Stale(const std::vector<LevelFigures>& rows, const std::filesystem::path& contentDir,
                                         int levelCount) {
  const Rows byLevel = ByLevel(rows);
  std::vector<Violation> out;
  for (int level = 1; level <= levelCount; ++level) {
    const std::filesystem::path file = contentDir / "Levels" / (std::to_string(level) + ".json");
    std::ifstream in(file, std::ios::binary);
    const bool exists = static_cast<bool>(in);
    const auto row = byLevel.find(level);
    if (!exists && row != byLevel.end()) out.push_back({level, "table is current", "a row but no level file"});
    if (!exists) continue;
    if (row == byLevel.end()) {
      out.push_back({level, "table is current", "the level file has no row"});
      continue;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (AnalysisTable::Hash(bytes) != row->second->hash)
      out.push_back({level, "table is current", "the level file changed since it was analysed"});
  }
  for (const auto& [level, r] : byLevel)
    if (level < 1 || level > levelCount)
      out.push_back({level, "table is current", "a row for a level the campaign does not have"});
  return out;
}
