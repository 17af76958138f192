#include "tools/level_analyser/table_report.h"

#include <cstdio>
#include <map>

namespace {

// The doubles hold sums over the band's levels until Bands divides them. `timed` counts only the
// levels that have a median, as the others must not pull that average down.
struct BandFigures {
  double random = 0, careful = 0, deadEnds = 0, places = 0, moves = 0, medians = 0;
  int levels = 0, timed = 0, first = 0, last = 0;
};

std::map<int, BandFigures> ByBand(const std::vector<LevelFigures>& rows) {
  std::map<int, BandFigures> bands;
  for (const LevelFigures& r : rows) {
    BandFigures& b = bands[(r.level - 1) / 10];
    // First and last follow the order of the rows, not their numbers, so the rows need to be in
    // ascending level order for the printed range to be right.
    if (b.levels++ == 0) b.first = r.level;
    b.last = r.level;
    // Rates are summed per level, so each level weighs the same however many games it had. The
    // dead ends are the careful player's alone.
    b.random += r.random.WinRate(), b.careful += r.careful.WinRate(), b.deadEnds += r.careful.DeadEndShare();
    b.places += r.freePlaces, b.moves += r.openingMoves;
    // A negative median stands for none. Medians of 40, -1 and 60 give 100 over 2 timed levels, so
    // the band shows 50 s.
    if (r.careful.medianWinSeconds >= 0) b.medians += r.careful.medianWinSeconds, ++b.timed;
  }
  return bands;
}

std::string Seconds(double seconds) {
  if (seconds < 0) return "–";
  char text[16];
  std::snprintf(text, sizeof text, "%.0f s", seconds);
  return text;
}

std::string Wins(const LevelFigures::Players& p) { return std::to_string(p.wins) + "/" + std::to_string(p.games); }

}  // namespace

// The markers are HTML comments, which do not show in rendered Markdown.
const char* const TableReport::kBegin = "<!-- analyser tables: begin -->";
const char* const TableReport::kEnd = "<!-- analyser tables: end -->";

std::string TableReport::Bands(const std::vector<LevelFigures>& rows) {
  std::string text =
      "| levels | random wins | careful wins | careful dead ends | free places | opening moves | careful median win |\n"
      "|---|---|---|---|---|---|---|\n";
  for (const auto& [band, b] : ByBand(rows)) {
    // Never zero, since a band exists only once a row has been added to it.
    const double n = b.levels;
    char line[200];
    std::snprintf(line, sizeof line, "| %d–%d | %.0f %% | %.0f %% | %.0f %% | %.1f | %.1f | %s |\n", b.first, b.last,
                  100 * b.random / n, 100 * b.careful / n, 100 * b.deadEnds / n, b.places / n, b.moves / n,
                  Seconds(b.timed ? b.medians / b.timed : -1).c_str());
    text += line;
  }
  return text;
}

std::string TableReport::PerLevel(const std::vector<LevelFigures>& rows) {
  std::string text =
      "| level | planks | bolts | free places | opening moves | locks | shared bolts | shortest win | random wins | "
      "careful wins | careful median win | careful dead ends |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const LevelFigures& r : rows) {
    char line[240];
    std::snprintf(line, sizeof line, "| %d | %d | %d | %d | %d | %d | %d | %s | %s | %s | %s | %d |\n", r.level,
                  r.planks, r.bolts, r.freePlaces, r.openingMoves, r.lockedBolts + r.lockedHoles, r.sharedBolts,
                  r.shortestWin < 0 ? "–" : std::to_string(r.shortestWin).c_str(), Wins(r.random).c_str(),
                  Wins(r.careful).c_str(), Seconds(r.careful.medianWinSeconds).c_str(), r.careful.deadEnds);
    text += line;
  }
  return text;
}

std::string TableReport::Section(const std::vector<LevelFigures>& rows) {
  return "\n" + Bands(rows) + "\nPer level:\n\n" + PerLevel(rows) + "\n";
}

std::optional<std::string> TableReport::Replace(const std::string& document, const std::string& section) {
  const size_t begin = document.find(kBegin), end = document.find(kEnd);
  if (begin == std::string::npos || end == std::string::npos || end < begin) return std::nullopt;
  const size_t from = begin + std::string(kBegin).size();
  // Both markers stay in the result, so the document can be replaced again later.
  return document.substr(0, from) + section + document.substr(end);
}

std::optional<std::string> TableReport::Current(const std::string& document) {
  const size_t begin = document.find(kBegin), end = document.find(kEnd);
  if (begin == std::string::npos || end == std::string::npos || end < begin) return std::nullopt;
  const size_t from = begin + std::string(kBegin).size();
  return document.substr(from, end - from);
}
