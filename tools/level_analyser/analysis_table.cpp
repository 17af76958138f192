#include "tools/level_analyser/analysis_table.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace {

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, ',')) cells.push_back(cell);
  // getline yields no last cell after a closing comma: "a,b," gives two cells in the loop, and the
  // empty third is added here.
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

// A negative time means no win and becomes an empty cell, which Cells::Seconds reads back as -1.
// Times keep one decimal, so 12.34 returns as 12.3.
std::string Seconds(double s) {
  if (s < 0) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return text;
}

void AddPlayer(std::ostringstream& out, const LevelFigures::Players& p) {
  out << ',' << p.games << ',' << p.wins << ',' << Seconds(p.medianWinSeconds) << ',' << p.deadEnds << ','
      << p.lockDeadEnds;
}

// Reads the cells of one row in order; an empty seconds cell is "no win".
class Cells {
 public:
  Cells(std::vector<std::string> cells, int line) : cells_(std::move(cells)), line_(line) {}
  std::string Text() { return At(); }
  int Int() {
    const std::string& cell = At();
    try {
      size_t used = 0;
      const int v = std::stoi(cell, &used);
      // stoi stops at the first character that is no digit, so "12x" would pass as 12 without this
      // comparison. Such a cell falls through to the same error as an empty or too large one.
      if (used == cell.size()) return v;
    } catch (const std::exception&) {
    }
    throw std::runtime_error("line " + std::to_string(line_) + ": \"" + cell + "\" is not a whole number");
  }
  double Seconds() {
    const std::string& cell = At();
    if (cell.empty()) return -1;
    try {
      return std::stod(cell);
    } catch (const std::exception&) {
      throw std::runtime_error("line " + std::to_string(line_) + ": \"" + cell + "\" is not a number");
    }
  }
  LevelFigures::Players Player() {
    LevelFigures::Players p;
    // The comma operator runs these reads from left to right, so the cells are taken in the order
    // AddPlayer writes them.
    p.games = Int(), p.wins = Int(), p.medianWinSeconds = Seconds(), p.deadEnds = Int(), p.lockDeadEnds = Int();
    return p;
  }
  void End() const {
    if (next_ != cells_.size()) throw std::runtime_error("line " + std::to_string(line_) + ": too many cells");
  }

 private:
  const std::string& At() {
    if (next_ >= cells_.size()) throw std::runtime_error("line " + std::to_string(line_) + ": too few cells");
    return cells_[next_++];
  }
  std::vector<std::string> cells_;
  size_t next_ = 0;
  int line_;
};

}  // namespace

// FromCsv compares this whole line, so a table written with other columns is refused rather than
// misread.
const char* const AnalysisTable::kHeader =
    "level,file,fnv1a,planks,bolts,holes,spare_holes,free_places,opening_moves,locked_bolts,locked_holes,keys,"
    "shared_bolts,shortest_win,plan_confirmed,model_states,model_dead_end_states,winning_orders,"
    "random_games,random_wins,random_median_win_s,random_dead_ends,random_lock_dead_ends,"
    "careful_games,careful_wins,careful_median_win_s,careful_dead_ends,careful_lock_dead_ends";

std::string AnalysisTable::ToCsv(const std::vector<LevelFigures>& rows) {
  std::ostringstream out;
  out << kHeader << '\n';
  for (const LevelFigures& r : rows) {
    out << r.level << ',' << r.file << ',' << r.hash << ',' << r.planks << ',' << r.bolts << ',' << r.holes << ','
        << r.spareHoles << ',' << r.freePlaces << ',' << r.openingMoves << ',' << r.lockedBolts << ',' << r.lockedHoles
        << ',' << r.keys << ',' << r.sharedBolts << ',' << r.shortestWin << ',' << r.planConfirmed << ','
        << r.modelStates << ',' << r.modelDeadEndStates << ',' << r.winningOrders;
    AddPlayer(out, r.random);
    AddPlayer(out, r.careful);
    out << '\n';
  }
  return out.str();
}

std::vector<LevelFigures> AnalysisTable::FromCsv(const std::string& text) {
  std::vector<LevelFigures> rows;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) throw std::runtime_error("line 1: not the analysis table's header");
  // Blank lines are skipped but still counted, so an error names the line as an editor shows it.
  for (int number = 2; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    Cells c(Split(line), number);
    LevelFigures r;
    r.level = c.Int(), r.file = c.Text(), r.hash = c.Text();
    r.planks = c.Int(), r.bolts = c.Int(), r.holes = c.Int(), r.spareHoles = c.Int(), r.freePlaces = c.Int();
    r.openingMoves = c.Int(), r.lockedBolts = c.Int(), r.lockedHoles = c.Int(), r.keys = c.Int();
    r.sharedBolts = c.Int(), r.shortestWin = c.Int(), r.planConfirmed = c.Int(), r.modelStates = c.Int();
    r.modelDeadEndStates = c.Int(), r.winningOrders = c.Int();
    r.random = c.Player();
    r.careful = c.Player();
    c.End();
    rows.push_back(r);
  }
  return rows;
}

std::string AnalysisTable::Hash(const std::string& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  // The bytes are taken as unsigned, since a negative char would spread its sign over the upper
  // bits of the hash.
  for (unsigned char b : bytes) {
    h ^= b;
    h *= 0x100000001b3ull;
  }
  // Room for 16 digits and the terminator; leading zeros are kept, so every hash has the same
  // length.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}
