#include "tools/level_analyser/candidate_set.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/level_analyser/analysis_table.h"
#include "tools/level_analyser/level_pool.h"
#include "tools/level_analyser/player_report.h"

namespace fs = std::filesystem;

namespace {

// The proposals of one slot, best rated first: the designer's tool writes a misfit, lower is
// better, as the last column of each row of its figures table.
std::vector<std::string> RatedProposals(const fs::path& slotDir) {
  // Without a table the stream fails at once and the answer is empty, so a slot with no proposals
  // needs no special case.
  std::ifstream in(slotDir / "figures.tsv");
  std::vector<std::pair<double, std::string>> rated;
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    if (cells.size() < 3) continue;
    // The second column gives the folder name. The last one must parse as a number, because
    // std::stod throws otherwise.
    rated.emplace_back(std::stod(cells.back()), "seed-" + cells[1]);
  }
  // Pairs compare the misfit first and then the label as text, so on equal misfits seed-10 comes
  // before seed-9.
  std::stable_sort(rated.begin(), rated.end());
  std::vector<std::string> labels;
  for (const auto& entry : rated) labels.push_back(entry.second);
  return labels;
}

// Overwrites the earlier copy on each scan. If the committed level has changed since, its new hash
// no longer matches the figures cached beside it and LoadCached leaves them out. Both files must
// exist, as copy_file throws on a missing source.
void CopyCommitted(const fs::path& content, const fs::path& into, int slot) {
  for (const char* kind : {"Levels", "Scripts"}) {
    const std::string name = std::to_string(slot) + (std::string(kind) == "Levels" ? ".json" : ".play");
    fs::create_directories(into / kind);
    fs::copy_file(content / kind / name, into / kind / name, fs::copy_options::overwrite_existing);
  }
}

}  // namespace

std::map<int, std::vector<const CandidateSet::Candidate*>> CandidateSet::Offers(
    const std::vector<Candidate>& candidates, int firstOpen, int borrow) {
  std::map<int, std::vector<const Candidate*>> offers;
  for (const Candidate& c : candidates)
    if (c.figures) offers[c.slot].push_back(&c);
  for (auto& [slot, list] : offers) {
    if (slot < firstOpen) continue;
    // A board measured in this slot already needs no guess from another slot's games.
    std::set<std::string> measuredHere;
    for (const Candidate* own : list) measuredHere.insert(own->figures->hash);
    for (const Candidate& c : candidates) {
      const bool neighbour = c.slot != slot && c.slot >= firstOpen && std::abs(c.slot - slot) <= borrow;
      if (c.figures && neighbour && c.label.rfind(kMoved, 0) != 0 && !measuredHere.count(c.figures->hash))
        list.push_back(&c);
    }
  }
  return offers;
}

void CandidateSet::Place(const Candidate& c, int slot, const fs::path& folder) {
  const std::string from = std::to_string(c.slot), to = std::to_string(slot);
  for (const auto& [kind, extension] : {std::pair{"Levels", ".json"}, std::pair{"Scripts", ".play"}}) {
    fs::create_directories(folder / kind);
    fs::copy_file(c.folder / kind / (from + extension), folder / kind / (to + extension),
                  fs::copy_options::overwrite_existing);
  }
}

const char* const CandidateSet::kMoved = "moved-";

fs::path CandidateSet::LevelFile(const Candidate& c) {
  return c.folder / "Levels" / (std::to_string(c.slot) + ".json");
}

fs::path CandidateSet::CacheFile(const Candidate& c, const LevelAnalyser::Options& options) {
  return c.folder / ("figures-g" + std::to_string(options.games) + "-s" + std::to_string(options.seed) + ".csv");
}

fs::path CandidateSet::LookaheadCacheFile(const Candidate& c, const LevelAnalyser::Options& options) {
  return c.folder /
         ("lookahead-g" + std::to_string(options.lookaheadGames) + "-s" + std::to_string(options.seed) + ".txt");
}

std::vector<CandidateSet::Candidate> CandidateSet::Scan(const fs::path& dir, const fs::path& content, int first,
                                                        int last, int perSlot) {
  std::vector<Candidate> out;
  for (int slot = first; slot <= last; ++slot) {
    const fs::path slotDir = dir / std::to_string(slot);
    if (fs::exists(content / "Levels" / (std::to_string(slot) + ".json"))) {
      CopyCommitted(content, slotDir / "current", slot);
      out.push_back({slot, slotDir / "current", "current", std::nullopt});
    }
    int taken = 0;
    for (const std::string& label : RatedProposals(slotDir)) {
      if (taken >= perSlot) break;
      Candidate c{slot, slotDir / label, label, std::nullopt};
      // A rated proposal whose level file is absent is passed over before it counts, so the next
      // best one takes its place within `perSlot`.
      if (!fs::exists(LevelFile(c))) continue;
      out.push_back(c);
      ++taken;
    }
    // Boards of other slots brought here by an earlier pick, to be measured in this slot.
    std::vector<std::string> moved;
    if (fs::exists(slotDir))
      for (const fs::directory_entry& entry : fs::directory_iterator(slotDir))
        if (entry.path().filename().string().rfind(kMoved, 0) == 0) moved.push_back(entry.path().filename().string());
    // Directory iteration has no defined order; sorting keeps the candidate order the same from
    // run to run.
    std::sort(moved.begin(), moved.end());
    for (const std::string& label : moved) out.push_back({slot, slotDir / label, label, std::nullopt});
  }
  return out;
}

void CandidateSet::LoadCached(std::vector<Candidate>& candidates, const LevelAnalyser::Options& options) {
  for (Candidate& c : candidates) {
    if (!fs::exists(CacheFile(c, options))) continue;
    const std::vector<LevelFigures> rows = AnalysisTable::FromCsv(LevelAnalyser::ReadFile(CacheFile(c, options)));
    // A cache measured on other bytes than the level file holds now is no cache.
    if (rows.size() == 1 && rows[0].hash == AnalysisTable::Hash(LevelAnalyser::ReadFile(LevelFile(c))))
      c.figures = rows[0];
  }
  if (options.lookaheadGames <= 0) return;
  for (Candidate& c : candidates) {
    std::ifstream in(LookaheadCacheFile(c, options), std::ios::binary);
    std::string hash, line;
    if (!c.figures || !std::getline(in, hash) || !std::getline(in, line) || hash != c.figures->hash) continue;
    c.figures->lookahead = PlayerReport::FromLine(line).figures;
  }
}

std::vector<std::string> CandidateSet::Measure(std::vector<Candidate>& candidates,
                                               const LevelAnalyser::Options& options, int jobs) {
  std::vector<int> pending;
  for (size_t i = 0; i < candidates.size(); ++i)
    if (!candidates[i].figures) pending.push_back(static_cast<int>(i));
  const LevelPool::Outcome outcome = LevelPool::Run(pending, jobs, [&](int index) {
    const Candidate& c = candidates[static_cast<size_t>(index)];
    const LevelFigures row = LevelAnalyser::Analyse(LevelFile(c), c.slot, options);
    const fs::path cache = CacheFile(c, options);
    const fs::path partial = cache.string() + ".partial";
    std::ofstream(partial, std::ios::binary) << AnalysisTable::ToCsv({row});
    fs::rename(partial, cache);
    return row;
  });
  LoadCached(candidates, options);
  std::vector<std::string> failed = outcome.failures;
  if (options.lookaheadGames > 0) {
    pending.clear();
    for (size_t i = 0; i < candidates.size(); ++i)
      if (candidates[i].figures && candidates[i].figures->lookahead.games == 0) pending.push_back(static_cast<int>(i));
    const LevelPool::Outcome played = LevelPool::Run(pending, jobs, [&](int index) {
      const Candidate& c = candidates[static_cast<size_t>(index)];
      LevelFigures row = *c.figures;
      const std::string name = "Levels/" + std::to_string(c.slot) + ".json";
      std::string error;
      const std::optional<LevelTemplate> level =
          LevelTemplate::Parse(LevelAnalyser::ReadFile(LevelFile(c)), name, error);
      if (!level) throw std::runtime_error(error);
      LevelAnalyser::Options lookahead = options;
      lookahead.games = options.lookaheadGames;
      PlayerReport::Row report;
      report.level = c.slot;
      report.player = Playout::Player::Lookahead;
      report.stacks = PlayerReport::SameLayerStacks(*level);
      report.figures = row.lookahead =
          LevelAnalyser::PlayAll(c.folder, *level, c.slot, Playout::Player::Lookahead, lookahead);
      const fs::path cache = LookaheadCacheFile(c, options);
      const fs::path partial = cache.string() + ".partial";
      std::ofstream(partial, std::ios::binary) << row.hash << "\n" << PlayerReport::ToLine(report) << "\n";
      fs::rename(partial, cache);
      return row;
    });
    failed.insert(failed.end(), played.failures.begin(), played.failures.end());
    LoadCached(candidates, options);
  }
  // The pool names its work by index; say which candidate that was.
  std::vector<std::string> failures;
  for (const std::string& failure : failed) {
    const size_t index = std::stoul(failure.substr(failure.find(' ') + 1));
    const Candidate& c = candidates[index];
    failures.push_back(LevelFile(c).string() + failure.substr(failure.find(':')));
  }
  return failures;
}
