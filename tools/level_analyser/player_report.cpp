#include "tools/level_analyser/player_report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

#include "game/plank_capsule.h"

int PlayerReport::SameLayerStacks(const LevelTemplate& level) {
  const float half = PlankCapsule::kHalfWidth;
  int n = 0;
  for (size_t a = 0; a < level.planks.size(); ++a)
    for (size_t b = a + 1; b < level.planks.size(); ++b) {
      const LevelTemplate::Plank& p = level.planks[a];
      const LevelTemplate::Plank& q = level.planks[b];
      if (p.layer != q.layer) continue;
      const float pLow = std::min(p.start.x, p.end.x) - half, pHigh = std::max(p.start.x, p.end.x) + half;
      const float qLow = std::min(q.start.x, q.end.x) - half, qHigh = std::max(q.start.x, q.end.x) + half;
      // Wood that only grazes across lets the falling plank slide past.
      n += std::min(pHigh, qHigh) - std::max(pLow, qLow) > half;
    }
  return n;
}

std::string PlayerReport::ToLine(const Row& r) {
  char line[200];
  std::snprintf(line, sizeof line, "%d %d %d %d %.2f %d %d %d %d %.1f", r.level, static_cast<int>(r.player),
                r.figures.games, r.figures.wins, r.figures.medianWinSeconds, r.figures.deadEnds, r.figures.lockDeadEnds,
                r.figures.roomDeadEnds, r.stacks, r.figures.medianWinMoves);
  return line;
}

PlayerReport::Row PlayerReport::FromLine(const std::string& line) {
  std::istringstream in(line);
  Row r;
  int player = 0;
  in >> r.level >> player >> r.figures.games >> r.figures.wins >> r.figures.medianWinSeconds >> r.figures.deadEnds >>
      r.figures.lockDeadEnds >> r.figures.roomDeadEnds >> r.stacks >> r.figures.medianWinMoves;
  if (!in) throw std::runtime_error("not a player row: \"" + line + "\"");
  r.player = static_cast<Playout::Player>(player);
  return r;
}

namespace {

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const size_t mid = v.size() / 2;
  return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

std::string Clock(double seconds, float countdown) {
  if (seconds < 0) return "–";
  char text[32];
  std::snprintf(text, sizeof text, "%.0f s (%.0f %%)", seconds, 100 * seconds / countdown);
  return text;
}

std::vector<Playout::Player> PlayersOf(const std::vector<PlayerReport::Row>& rows) {
  std::vector<Playout::Player> players;
  for (const PlayerReport::Row& r : rows)
    if (std::find(players.begin(), players.end(), r.player) == players.end()) players.push_back(r.player);
  std::sort(players.begin(), players.end());
  return players;
}

}  // namespace

std::string PlayerReport::Bands(const std::vector<Row>& rows, float countdown) {
  std::string text =
      "| levels | player | games | wins | dead ends | of them lock | of them room | median clock of a win | median win "
      "at 1.5 s a move | levels won > 90 % | same-layer stacks a level |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (Playout::Player player : PlayersOf(rows)) {
    struct Band {
      int first = 1 << 30, last = 0, games = 0, wins = 0, dead = 0, lock = 0, room = 0, levels = 0, above = 0,
          stacks = 0;
      std::vector<double> medians, paced;
    };
    std::map<int, Band> bands;
    for (const Row& r : rows) {
      if (r.player != player) continue;
      Band& b = bands[(r.level - 1) / 10];
      b.first = std::min(b.first, r.level), b.last = std::max(b.last, r.level);
      b.games += r.figures.games, b.wins += r.figures.wins, b.dead += r.figures.deadEnds;
      b.lock += r.figures.lockDeadEnds, b.room += r.figures.roomDeadEnds, ++b.levels, b.stacks += r.stacks;
      b.above += r.figures.games > 0 && r.figures.WinRate() > 0.9;
      if (r.figures.medianWinSeconds >= 0) b.medians.push_back(r.figures.medianWinSeconds);
      if (r.figures.medianWinMoves >= 0) b.paced.push_back(r.figures.medianWinMoves * kThinkingPace);
    }
    for (const auto& [band, b] : bands) {
      char line[300];
      const double games = std::max(1, b.games);
      std::snprintf(line, sizeof line, "| %d–%d | %s | %d | %.0f %% | %.0f %% | %d | %d | %s | %s | %d/%d | %.1f |\n",
                    b.first, b.last, Playout::Name(player), b.games, 100 * b.wins / games, 100 * b.dead / games, b.lock,
                    b.room, Clock(Median(b.medians), countdown).c_str(), Clock(Median(b.paced), countdown).c_str(),
                    b.above, b.levels, static_cast<double>(b.stacks) / b.levels);
      text += line;
    }
  }
  return text;
}

std::string PlayerReport::PerLevel(const std::vector<Row>& rows, float countdown) {
  const std::vector<Playout::Player> players = PlayersOf(rows);
  std::string text = "| level | stacks |";
  std::string rule = "|---|---|";
  for (Playout::Player p : players) {
    text += std::string(" ") + Playout::Name(p) + " wins | dead ends (lock, room) | median win | at 1.5 s a move |";
    rule += "---|---|---|---|";
  }
  text += "\n" + rule + "\n";
  std::map<int, std::map<Playout::Player, Row>> byLevel;
  for (const Row& r : rows) byLevel[r.level][r.player] = r;
  for (const auto& [level, row] : byLevel) {
    text += "| " + std::to_string(level) + " | " + std::to_string(row.begin()->second.stacks) + " |";
    for (Playout::Player p : players) {
      const auto it = row.find(p);
      if (it == row.end()) {
        text += " | | | |";
        continue;
      }
      const LevelFigures::Players& f = it->second.figures;
      char cell[200];
      std::snprintf(cell, sizeof cell, " %d/%d | %d (%d, %d) | %s | %s |", f.wins, f.games, f.deadEnds, f.lockDeadEnds,
                    f.roomDeadEnds, Clock(f.medianWinSeconds, countdown).c_str(),
                    Clock(f.medianWinMoves < 0 ? -1 : f.medianWinMoves * kThinkingPace, countdown).c_str());
      text += cell;
    }
    text += "\n";
  }
  return text;
}
