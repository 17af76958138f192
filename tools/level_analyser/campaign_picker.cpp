#include "tools/level_analyser/campaign_picker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <random>

#include "tools/level_gen/level_generator.h"

namespace {

// The table's goals are the campaign's limits, which the suite holds it to: no sum of the other terms
// may buy one.
constexpr double kBrokenGoal = 10000.0;
constexpr double kNarrowGoal = 30.0;
// The lookahead player's goals weigh less than the table's: those are the campaign's committed
// goals, which the suite checks, and a sample of six games a level reads its rates coarsely.
constexpr double kBrokenLookaheadGoal = 100.0;
constexpr double kNarrowLookaheadGoal = 10.0;
constexpr int kMaxPasses = 30;
constexpr int kShakenSlots = 3;
constexpr std::uint32_t kShakeSeed = 20261224u;
// Per free place and per opening move that a band's mean stands above the band before.
constexpr double kRoomRise = 100.0;
constexpr double kMovesRise = 10.0;
// Per pair of planks on one layer where one can fall onto the other: a jam the player cannot see
// coming, which the goals' players meet only now and then, so the figures alone undercount it.
constexpr double kStack = 15.0;

double Over(double value, double limit) { return std::max(0.0, value - limit); }

// How far one level sits from what the curve wants of it, room and clock included.
double Distance(const LevelFigures& r, const CurveCheck::Goals& goals, int lastLevel) {
  const double t = std::clamp((r.level - 11) / 108.0, 0.0, 1.0);
  double d = 4.0 * std::fabs(r.random.WinRate() - CampaignPicker::WantedRandomWins(r.level));
  const double carefulWanted = r.level <= 30 ? 0.9 : 0.65;
  d += 2.0 * std::fabs(r.careful.WinRate() - carefulWanted);
  d += 0.05 * Over(r.freePlaces, 5.5 - 3.0 * t) + 0.01 * Over(r.openingMoves, 52.0 - 22.0 * t);
  if (r.level > lastLevel - goals.timedLevels) {
    const double share = r.careful.medianWinSeconds < 0 ? 0 : r.careful.medianWinSeconds / goals.targetTime;
    d += 2.0 * std::fabs(share - 0.575);
  }
  if (r.lookahead.games > 0) {
    d += 3.0 * std::fabs(r.lookahead.WinRate() - CampaignPicker::WantedLookaheadWins(r.level));
    const CampaignPicker::LookaheadGoals wanted;
    if (r.level >= wanted.from) {
      const double share = r.lookahead.medianWinSeconds < 0 ? 0 : r.lookahead.medianWinSeconds / goals.targetTime;
      d += 2.0 * std::fabs(share - (wanted.shareMin + wanted.shareMax) / 2);
    }
  }
  return d;
}

// How far band means of a measure rise along the campaign, summed: the goal counts a rise only as
// broken or not, and this tells the picker which way to go while a rise is still too big to
// undo with one slot.
template <typename Measure>
double Rise(const std::vector<LevelFigures>& rows, const CurveCheck::Goals& g, Measure measure) {
  std::map<int, std::pair<double, int>> bands;
  for (const LevelFigures& r : rows)
    if (r.level > g.tutorialLast) {
      auto& band = bands[(r.level - g.tutorialLast - 1) / g.bandSize];
      band.first += measure(r), ++band.second;
    }
  double rise = 0, previous = -1;
  for (const auto& [band, sum] : bands) {
    const double mean = sum.first / sum.second;
    if (previous >= 0) rise += std::max(0.0, mean - previous);
    previous = mean;
  }
  return rise;
}

}  // namespace

double CampaignPicker::WantedRandomWins(int level) {
  const double base = LevelGenerator::Between(
      level, {{11, 0.9}, {20, 0.7}, {30, 0.42}, {45, 0.28}, {60, 0.16}, {80, 0.07}, {100, 0.02}, {119, 0.0}});
  const int place = std::max(0, level - 11) % 10;
  // Each band starts clearly easier than the last one ended and pauses at its fifth level, where
  // the designer's ramp eases off; between, it climbs.
  static const double kTooth[10] = {0.45, 0.2, 0.05, -0.1, 0.35, 0.15, 0.0, -0.15, -0.25, -0.35};
  double wanted = base * (1.0 + kTooth[place]);
  if (place == 0 || place == 4) wanted = std::max(wanted, 0.10);
  if (level >= 30) wanted = std::min(wanted, 0.55);
  if (level >= 60) wanted = std::min(wanted, 0.27);
  if (level >= 100) wanted = std::min(wanted, 0.10);
  return std::clamp(wanted, 0.0, 1.0);
}

double CampaignPicker::WantedLookaheadWins(int level) {
  const LookaheadGoals goals = NarrowedLookahead();
  if (level < goals.from) return goals.winsMax;
  const double base = LevelGenerator::Between(level, {{31, 0.80}, {119, 0.55}});
  static const double kTooth[10] = {0.08, 0.04, 0.0, -0.03, 0.10, 0.03, 0.0, -0.03, -0.06, -0.08};
  return std::clamp(base + kTooth[std::max(0, level - 11) % 10], goals.winsMin, goals.winsMax);
}

CampaignPicker::LookaheadGoals CampaignPicker::NarrowedLookahead() {
  LookaheadGoals g;
  g.winsMin = 0.45, g.winsMax = 0.85;
  g.shareMin = 0.45, g.shareMax = 0.70;
  g.maxDeadEndShare = 0.10;
  return g;
}

std::vector<std::string> CampaignPicker::LookaheadMisses(const std::vector<LevelFigures>& rows,
                                                         const LookaheadGoals& g) {
  std::vector<std::string> misses;
  for (const LevelFigures& r : rows) {
    const LevelFigures::Players& p = r.lookahead;
    if (p.games == 0) continue;
    const std::string level = "level " + std::to_string(r.level) + ": lookahead ";
    if (p.DeadEndShare() > g.maxDeadEndShare) misses.push_back(level + "dead ends above the share allowed");
    if (r.level < g.from) continue;
    if (p.WinRate() < g.winsMin || p.WinRate() > g.winsMax) misses.push_back(level + "wins outside the band");
    const double share = p.medianWinSeconds < 0 ? -1 : p.medianWinSeconds / CurveCheck::Goals{}.targetTime;
    if (share < g.shareMin || share > g.shareMax) misses.push_back(level + "median win off the clock band");
  }
  return misses;
}

CurveCheck::Goals CampaignPicker::Narrowed() {
  CurveCheck::Goals g;
  g.maxDrop = 0.30;
  g.maxBreatherGap = 6;
  g.randomCaps = {{30, 0.55}, {60, 0.27}, {100, 0.10}};
  g.carefulMin = 0.45;
  g.carefulMax = 0.85;
  g.maxDeadEndShare = 0.20;
  g.timeShareMin = 0.45;
  g.timeShareMax = 0.70;
  return g;
}

double CampaignPicker::Cost(const std::vector<LevelFigures>& rows) {
  const CurveCheck::Goals goals;
  double cost = kBrokenGoal * static_cast<double>(CurveCheck::Check(rows, goals).size()) +
                kNarrowGoal * static_cast<double>(CurveCheck::Check(rows, Narrowed()).size());
  cost += kBrokenLookaheadGoal * static_cast<double>(LookaheadMisses(rows).size()) +
          kNarrowLookaheadGoal * static_cast<double>(LookaheadMisses(rows, NarrowedLookahead()).size());
  cost += kRoomRise * Rise(rows, goals, [](const LevelFigures& r) { return static_cast<double>(r.freePlaces); });
  cost += kMovesRise * Rise(rows, goals, [](const LevelFigures& r) { return static_cast<double>(r.openingMoves); });
  int last = 0;
  for (const LevelFigures& r : rows) last = std::max(last, r.level);
  for (const LevelFigures& r : rows)
    if (r.level > goals.tutorialLast) cost += Distance(r, goals, last) + kStack * std::max(0, r.sameLayerStacks);
  return cost;
}

std::map<int, size_t> CampaignPicker::Pick(const std::vector<LevelFigures>& fixed,
                                           const std::map<int, std::vector<Option>>& options, int shakes,
                                           const std::map<int, size_t>& start) {
  const CurveCheck::Goals goals;
  int last = 0;
  for (const auto& [slot, list] : options) last = std::max(last, slot);
  std::map<int, size_t> chosen;
  std::map<std::string, int> usedBy;  // id -> slot
  auto freeFor = [&](int slot, const Option& o) {
    const auto it = usedBy.find(o.id);
    return it == usedBy.end() || it->second == slot;
  };
  for (const auto& [slot, list] : options) {
    std::optional<size_t> best;
    for (size_t i = 0; i < list.size(); ++i)
      if (freeFor(slot, list[i]) &&
          (!best || Distance(list[i].figures, goals, last) < Distance(list[*best].figures, goals, last)))
        best = i;
    if (!best) continue;  // every candidate of the slot went to others: it keeps none
    chosen[slot] = *best;
    usedBy[list[*best].id] = slot;
  }
  auto assemble = [&]() {
    std::vector<LevelFigures> rows = fixed;
    for (const auto& [slot, index] : chosen) rows.push_back(options.at(slot)[index].figures);
    std::sort(rows.begin(), rows.end(), [](const LevelFigures& a, const LevelFigures& b) { return a.level < b.level; });
    return rows;
  };
  auto take = [&](int slot, size_t index) {
    usedBy.erase(options.at(slot)[chosen[slot]].id);
    chosen[slot] = index;
    usedBy[options.at(slot)[index].id] = slot;
  };
  // One slot at a time, to any candidate that lowers the cost, until none does.
  auto descend = [&](double cost) {
    for (int pass = 0; pass < kMaxPasses; ++pass) {
      bool improved = false;
      for (const auto& [slot, list] : options) {
        if (!chosen.count(slot)) continue;
        for (size_t i = 0; i < list.size(); ++i) {
          const size_t keep = chosen[slot];
          if (i == keep || !freeFor(slot, list[i])) continue;
          chosen[slot] = i;
          const double tried = Cost(assemble());
          chosen[slot] = keep;
          if (tried < cost - 1e-9) take(slot, i), cost = tried, improved = true;
        }
      }
      if (!improved) break;
    }
    return cost;
  };
  double best = descend(Cost(assemble()));
  if (!start.empty()) {
    const std::map<int, size_t> nearest = chosen;
    const std::map<std::string, int> usedNearest = usedBy;
    usedBy.clear();
    for (const auto& [slot, index] : start)
      if (chosen.count(slot) && index < options.at(slot).size()) chosen[slot] = index;
    for (const auto& [slot, index] : chosen) usedBy[options.at(slot)[index].id] = slot;
    const bool distinct = usedBy.size() == chosen.size();  // a board offered to two slots taken twice
    const double fromStart = distinct ? descend(Cost(assemble())) : best + 1;
    if (fromStart < best - 1e-9)
      best = fromStart;
    else
      chosen = nearest, usedBy = usedNearest;
  }
  // A goal between neighbours can hold the descent in a corner where every single change costs;
  // a few slots shaken at once, then descended again, often find a way out. The shakes are drawn
  // from a fixed seed, so a pick is the same on every run.
  std::mt19937 dice(kShakeSeed);
  std::vector<int> open;
  for (const auto& [slot, index] : chosen) open.push_back(slot);
  for (int round = 0; round < shakes && !open.empty(); ++round) {
    const std::map<int, size_t> before = chosen;
    const std::map<std::string, int> usedBefore = usedBy;
    for (int k = 0; k < kShakenSlots; ++k) {
      const int slot = open[dice() % open.size()];
      const std::vector<Option>& list = options.at(slot);
      const size_t i = dice() % list.size();
      if (freeFor(slot, list[i])) take(slot, i);
    }
    const double cost = descend(Cost(assemble()));
    if (cost < best - 1e-9) {
      best = cost;
    } else {
      chosen = before;
      usedBy = usedBefore;
    }
  }
  return chosen;
}
