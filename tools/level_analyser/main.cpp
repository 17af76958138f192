// Measures the campaign's levels and writes the analysis table and the curve picture:
//
//   boltfall_level_analyser [--levels A-B] [--games N] [--seed S] [--jobs J]
//                           [--content DIR] [--out DIR]
//   boltfall_level_analyser --check [--redraw] [--content DIR] [--out DIR]
//   boltfall_level_analyser --file PATH [--slot N] [--games N] [--seed S]
//   boltfall_level_analyser --players LIST [--levels A-B] [--games N] [--seed S] [--jobs J] [--content DIR]
//                           [--picture PNG] [--rows FILE] [--save-rows FILE]
//   boltfall_level_analyser --candidates DIR [--levels A-B] [--per-slot K] [--borrow B] [--shakes N]
//                           [--games N] [--seed S] [--jobs J] [--content DIR] [--lookahead-games L]
//
// The first form analyses levels A..B of DIR/Levels (default: the shipped content), replaces their
// rows in OUT/levels.csv (default: docs/levels.csv), draws OUT/levels-curve.png and rewrites the tables in
// OUT/levels.md between its analyser markers; the second
// checks the table against the curve's goals and the level files (with --redraw it first draws the
// picture and rewrites the document's tables from the table as it stands); the third prints one
// file's row. The fourth plays each named player (random, careful, habit, lookahead, solver;
// comma-separated) on levels A..B and prints, per band and per level, its wins, dead ends and
// median clock of a win, beside the level's same-layer stacks; it writes no table, and with
// --picture draws every player's win rate per level into one PNG; --rows adds rows played before
// (the player report's lines, as the candidates' lookahead caches hold them) to the report, and
// --save-rows writes this run's rows in that form.
// The fifth measures, for each slot A..B, the committed level and the K best rated proposals the
// designer's tool wrote to DIR/N/ (`boltfall_level_gen propose`), picks one per slot so that the
// campaign meets its goals, a slot also taking a board proposed for one up to B slots away; it
// writes DIR/picks.tsv, DIR/levels.csv (the table the picks make) and each pick that differs from
// the committed level to DIR/N/picked/, and lists what the picks still miss. Commit a pick with
// `boltfall_level_gen commit N DIR/N/picked`; a board from another slot is measured again in its
// new one by the campaign's analysis. With --lookahead-games L each candidate is also played L
// times by the lookahead player, and the pick aims at that player's curve as well.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/level_analyser/analysis_table.h"
#include "tools/level_analyser/campaign_picker.h"
#include "tools/level_analyser/candidate_set.h"
#include "tools/level_analyser/curve_check.h"
#include "tools/level_analyser/curve_picture.h"
#include "tools/level_analyser/level_analyser.h"
#include "tools/level_analyser/level_pool.h"
#include "tools/level_analyser/player_report.h"
#include "scenes/game_scene.h"
#include "tools/level_analyser/table_report.h"
#include "game/game_manager.h"

namespace {

constexpr int kLevelCount = GameManager::LevelCount;
// The hand-made levels keep their places: no other board is offered to them, nor theirs to others.
constexpr int kFirstOpenSlot = 11;
constexpr std::uint64_t kTableSeed = 1;

struct Args {
  int first = 1, last = kLevelCount;
  LevelAnalyser::Options options;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::filesystem::path content = BOLTFALL_CONTENT_DIR;
  std::filesystem::path out = "docs";
  std::filesystem::path file;
  std::filesystem::path candidates;
  int perSlot = 6;
  int borrow = 0;
  int shakes = CampaignPicker::kShakes;
  int slot = 50;
  bool check = false;
  bool redraw = false;
  std::vector<Playout::Player> players;
  std::filesystem::path picture;     // of the players' curves
  std::filesystem::path playedRows;  // rows of games played before, one per line, to report with
  std::filesystem::path savedRows;   // where this run's rows go, in the same form
};

bool ParsePlayers(const std::string& list, std::vector<Playout::Player>& players) {
  size_t at = 0;
  while (at <= list.size()) {
    const size_t comma = std::min(list.find(',', at), list.size());
    Playout::Player p;
    if (!Playout::FromName(list.substr(at, comma - at), p)) return false;
    players.push_back(p);
    at = comma + 1;
  }
  return !players.empty();
}

bool Number(const char* text, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end != text && *end == '\0';
}

bool ParseRange(const std::string& text, int& first, int& last) {
  const size_t dash = text.find('-');
  long a = 0, b = 0;
  if (!Number(text.substr(0, dash).c_str(), a)) return false;
  b = a;
  if (dash != std::string::npos && !Number(text.substr(dash + 1).c_str(), b)) return false;
  if (a < 1 || b > kLevelCount || b < a) return false;
  first = static_cast<int>(a), last = static_cast<int>(b);
  return true;
}

bool Parse(int argc, char** argv, Args& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--check" || flag == "--redraw") {
      (flag == "--check" ? args.check : args.redraw) = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    long n = 0;
    if (flag == "--levels") {
      if (!ParseRange(value, args.first, args.last)) return false;
    } else if (flag == "--games" && Number(value, n) && n >= 0) {
      args.options.games = static_cast<int>(n);
    } else if (flag == "--seed" && Number(value, n) && n >= 0) {
      args.options.seed = static_cast<std::uint64_t>(n);
    } else if (flag == "--jobs" && Number(value, n) && n >= 1) {
      args.jobs = static_cast<int>(n);
    } else if (flag == "--slot" && Number(value, n) && n >= 1 && n <= kLevelCount) {
      args.slot = static_cast<int>(n);
    } else if (flag == "--players") {
      if (!ParsePlayers(value, args.players)) return false;
    } else if (flag == "--content") {
      args.content = value;
    } else if (flag == "--out") {
      args.out = value;
    } else if (flag == "--file") {
      args.file = value;
    } else if (flag == "--candidates") {
      args.candidates = value;
    } else if (flag == "--per-slot" && Number(value, n) && n >= 0) {
      args.perSlot = static_cast<int>(n);
    } else if (flag == "--borrow" && Number(value, n) && n >= 0) {
      args.borrow = static_cast<int>(n);
    } else if (flag == "--shakes" && Number(value, n) && n >= 0) {
      args.shakes = static_cast<int>(n);
    } else if (flag == "--save-rows") {
      args.savedRows = value;
    } else if (flag == "--rows") {
      args.playedRows = value;
    } else if (flag == "--picture") {
      args.picture = value;
    } else if (flag == "--lookahead-games" && Number(value, n) && n >= 0) {
      args.options.lookaheadGames = static_cast<int>(n);
    } else {
      return false;
    }
  }
  return true;
}

std::vector<LevelFigures> ReadTable(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return AnalysisTable::FromCsv(LevelAnalyser::ReadFile(file));
}

void PrintBands(const std::vector<LevelFigures>& rows) { std::printf("%s", TableReport::Bands(rows).c_str()); }

// The level documentation beside the table shows it; its generated part is replaced in place.
void WriteDocument(const std::vector<LevelFigures>& rows, const std::filesystem::path& out) {
  const std::filesystem::path document = out / "levels.md";
  if (!std::filesystem::exists(document)) return;
  const std::optional<std::string> updated =
      TableReport::Replace(LevelAnalyser::ReadFile(document), TableReport::Section(rows));
  if (!updated) {
    std::fprintf(stderr, "%s has no analyser table markers; left as it is\n", document.c_str());
    return;
  }
  std::ofstream(document, std::ios::binary) << *updated;
}

int Report(const std::vector<LevelFigures>& rows, const Args& args) {
  PrintBands(rows);
  std::vector<CurveCheck::Violation> violations = CurveCheck::Stale(rows, args.content, kLevelCount);
  for (const CurveCheck::Violation& v : CurveCheck::Check(rows)) violations.push_back(v);
  for (const CurveCheck::Violation& v : violations) std::printf("%s\n", v.Line().c_str());
  std::printf("%zu goal violations\n", violations.size());
  return violations.empty() ? 0 : 1;
}

void Draw(const std::vector<LevelFigures>& rows, const std::filesystem::path& out) {
  if (!CurvePicture::Write(rows, out / "levels-curve.png")) std::fprintf(stderr, "could not write the curve picture\n");
  WriteDocument(rows, out);
}

int Check(const Args& args) {
  const std::vector<LevelFigures> rows = ReadTable(args.out / "levels.csv");
  if (args.redraw) Draw(rows, args.out);
  return Report(rows, args);
}

int AnalyseOne(const Args& args) {
  try {
    const LevelFigures row = LevelAnalyser::Analyse(args.file, args.slot, args.options);
    std::printf("%s", AnalysisTable::ToCsv({row}).c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}

int AnalyseCampaign(const Args& args) {
  const auto started = std::chrono::steady_clock::now();
  std::vector<int> levels;
  for (int n = args.first; n <= args.last; ++n) levels.push_back(n);
  const LevelPool::Outcome outcome = LevelPool::Run(levels, args.jobs, [&](int level) {
    return LevelAnalyser::Analyse(args.content / "Levels" / (std::to_string(level) + ".json"), level, args.options);
  });
  for (const std::string& failure : outcome.failures) std::fprintf(stderr, "%s\n", failure.c_str());
  const std::filesystem::path table = args.out / "levels.csv";
  std::map<int, LevelFigures> merged;
  for (const LevelFigures& r : ReadTable(table)) merged[r.level] = r;
  for (const LevelFigures& r : outcome.rows) merged[r.level] = r;
  std::vector<LevelFigures> rows;
  for (const auto& [level, r] : merged) rows.push_back(r);
  std::filesystem::create_directories(args.out);
  std::ofstream(table, std::ios::binary) << AnalysisTable::ToCsv(rows);
  Draw(rows, args.out);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("analysed %zu levels, %d games per player each, seed %llu, %d jobs, in %.0f s\n", outcome.rows.size(),
              args.options.games, static_cast<unsigned long long>(args.options.seed), args.jobs, seconds);
  Report(rows, args);
  return outcome.failures.empty() ? 0 : 1;
}

std::string PickLine(const CandidateSet::Candidate& c) {
  const LevelFigures& f = *c.figures;
  char line[320];
  std::snprintf(line, sizeof line, "%d\t%s\t%.3f\t%.3f\t%.3f\t%.1f\t%d\t%d\t%d\t%.3f\t%.3f\t%.1f", c.slot,
                c.label.c_str(), f.random.WinRate(), f.careful.WinRate(), f.careful.DeadEndShare(),
                f.careful.medianWinSeconds, f.freePlaces, f.openingMoves, f.lookahead.games, f.lookahead.WinRate(),
                f.lookahead.DeadEndShare(), f.lookahead.medianWinMoves);
  return line;
}

int RunPlayers(const Args& args) {
  const auto started = std::chrono::steady_clock::now();
  // One worker per level and player, so the slow players spread over every core.
  constexpr int kPlayerSlots = 8;
  std::vector<int> jobs;
  for (int n = args.first; n <= args.last; ++n)
    for (Playout::Player p : args.players) jobs.push_back(n * kPlayerSlots + static_cast<int>(p));
  const LevelPool::TextOutcome outcome = LevelPool::RunText(jobs, args.jobs, [&](int job) {
    PlayerReport::Row row;
    row.level = job / kPlayerSlots;
    row.player = static_cast<Playout::Player>(job % kPlayerSlots);
    const std::string name = "Levels/" + std::to_string(row.level) + ".json";
    std::string error;
    const std::optional<LevelTemplate> level =
        LevelTemplate::Parse(LevelAnalyser::ReadFile(args.content / name), name, error);
    if (!level) throw std::runtime_error(error);
    row.stacks = PlayerReport::SameLayerStacks(*level);
    row.figures = LevelAnalyser::PlayAll(args.content, *level, row.level, row.player, args.options);
    return PlayerReport::ToLine(row);
  });
  for (const std::string& failure : outcome.failures) std::fprintf(stderr, "%s\n", failure.c_str());
  std::vector<PlayerReport::Row> rows;
  for (const auto& [job, line] : outcome.results) rows.push_back(PlayerReport::FromLine(line));
  if (!args.savedRows.empty()) {
    std::ofstream out(args.savedRows);
    for (const auto& [job, line] : outcome.results) out << line << "\n";
  }
  if (!args.playedRows.empty()) {
    // Games played before with the same seed and games (the picker's lookahead figures, say)
    // are the same games; they are reported beside the new ones instead of played again.
    std::ifstream in(args.playedRows);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) rows.push_back(PlayerReport::FromLine(line));
  }
  const float countdown = GameScene::kStartingTime;
  std::printf("%s\n%s", PlayerReport::Bands(rows, countdown).c_str(), PlayerReport::PerLevel(rows, countdown).c_str());
  if (!args.picture.empty() && !CurvePicture::WritePlayers(rows, args.picture))
    std::fprintf(stderr, "could not write %s\n", args.picture.c_str());
  std::printf("played %zu level-players, %d games each, seed %llu, %d jobs, in %.0f s\n", rows.size(),
              args.options.games, static_cast<unsigned long long>(args.options.seed), args.jobs,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  return outcome.failures.empty() ? 0 : 1;
}

// A level the content folder does not hold (a slot left open on purpose) counts none.
int Stacks(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return -1;
  std::string error;
  const std::optional<LevelTemplate> level = LevelTemplate::Parse(LevelAnalyser::ReadFile(file), file.string(), error);
  return level ? PlayerReport::SameLayerStacks(*level) : -1;
}

int PickCandidates(const Args& args) {
  std::vector<CandidateSet::Candidate> all =
      CandidateSet::Scan(args.candidates, args.content, args.first, args.last, args.perSlot);
  CandidateSet::LoadCached(all, args.options);
  // The committed table already measures each committed level, when it was made the same way (it
  // is always measured with seed 1, which it does not record).
  const std::vector<LevelFigures> committed = ReadTable(args.out / "levels.csv");
  for (CandidateSet::Candidate& c : all)
    for (const LevelFigures& r : committed)
      if (!c.figures && c.label == "current" && r.level == c.slot && args.options.seed == kTableSeed &&
          r.random.games == args.options.games &&
          r.hash == AnalysisTable::Hash(LevelAnalyser::ReadFile(CandidateSet::LevelFile(c))))
        c.figures = r;
  const auto started = std::chrono::steady_clock::now();
  for (const std::string& failure : CandidateSet::Measure(all, args.options, args.jobs))
    std::fprintf(stderr, "%s\n", failure.c_str());
  std::printf("measured %zu candidates in %.0f s\n", all.size(),
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  // Slots outside the range keep the committed table's rows.
  const std::map<int, std::vector<const CandidateSet::Candidate*>> offers =
      CandidateSet::Offers(all, kFirstOpenSlot, args.borrow);
  std::map<int, std::vector<CampaignPicker::Option>> options;
  for (const auto& [slot, list] : offers)
    for (const CandidateSet::Candidate* c : list) {
      LevelFigures figures = *c->figures;
      figures.level = slot;
      figures.sameLayerStacks = Stacks(CandidateSet::LevelFile(*c));
      options[slot].push_back({figures.hash, figures});  // one board, wherever it is offered
    }
  std::vector<LevelFigures> fixed;
  for (const LevelFigures& r : committed)
    if (!options.count(r.level)) fixed.push_back(r);
  for (LevelFigures& r : fixed) r.sameLayerStacks = Stacks(args.content / r.file);
  // The committed campaign is a second start: a pick should never end worse than it.
  std::map<int, size_t> committedStart;
  for (const auto& [slot, list] : offers)
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->label == "current" && list[i]->slot == slot) committedStart[slot] = i;
  const std::map<int, size_t> chosen = CampaignPicker::Pick(fixed, options, args.shakes, committedStart);
  std::string picks =
      "level\tfrom\tcandidate\trandom\tcareful\tcareful_dead_ends\tcareful_median_win_s\tfree_places\topening_moves\t"
      "lookahead_games\tlookahead\tlookahead_dead_ends\tlookahead_median_win_moves\n";
  std::vector<LevelFigures> rows = fixed;
  int moved = 0;
  for (const auto& [slot, index] : chosen) {
    const CandidateSet::Candidate& c = *offers.at(slot)[index];
    picks += std::to_string(slot) + "\t" + PickLine(c) + "\n";
    rows.push_back(options[slot][index].figures);
    // A pick of an earlier run must not stay behind for a slot that now keeps its level.
    const std::filesystem::path picked = args.candidates / std::to_string(slot) / "picked";
    std::filesystem::remove_all(picked);
    if (c.label != "current" || c.slot != slot) CandidateSet::Place(c, slot, picked);
    // A board from another slot has been measured there; it is measured here on the next run.
    if (c.slot != slot)
      CandidateSet::Place(c, slot, args.candidates / std::to_string(slot) / (CandidateSet::kMoved + c.figures->hash)),
          ++moved;
  }
  std::sort(rows.begin(), rows.end(), [](const LevelFigures& a, const LevelFigures& b) { return a.level < b.level; });
  std::ofstream(args.candidates / "picks.tsv", std::ios::binary) << picks;
  std::ofstream(args.candidates / "levels.csv", std::ios::binary) << AnalysisTable::ToCsv(rows);
  std::printf("%s", picks.c_str());
  PrintBands(rows);
  const std::vector<CurveCheck::Violation> violations = CurveCheck::Check(rows);
  for (const CurveCheck::Violation& v : violations) std::printf("%s\n", v.Line().c_str());
  for (const std::string& miss : CampaignPicker::LookaheadMisses(rows)) std::printf("%s\n", miss.c_str());
  std::printf("%zu goal violations; cost %.1f; %d picks from other slots, to be measured in their new slots\n",
              violations.size(), CampaignPicker::Cost(rows), moved);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!Parse(argc, argv, args)) {
    std::fprintf(
        stderr,
        "usage: boltfall_level_analyser [--levels A-B] [--games N] [--seed S] [--jobs J] [--content DIR] [--out DIR]\n"
        "       boltfall_level_analyser --check [--redraw] [--content DIR] [--out DIR]\n"
        "       boltfall_level_analyser --file PATH [--slot N] [--games N] [--seed S]\n"
        "       boltfall_level_analyser --players random,careful,habit,lookahead,solver [--levels A-B] [--games N] "
        "[--seed S] [--jobs J] [--content DIR] [--picture PNG] [--rows FILE] [--save-rows FILE]\n"
        "       boltfall_level_analyser --candidates DIR [--levels A-B] [--per-slot K] [--borrow B] [--shakes N] "
        "[--games N] [--seed S] [--jobs J] [--lookahead-games L]\n");
    return 2;
  }
  try {
    if (!args.file.empty()) return AnalyseOne(args);
    if (!args.candidates.empty()) return PickCandidates(args);
    if (!args.players.empty()) return RunPlayers(args);
    if (args.check) return Check(args);
    return AnalyseCampaign(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
