#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/level_analyser/level_analyser.h"

// The candidates for the campaign's slots as the level designer's tool proposes them
// (DIR/N/seed-S/Levels/N.json with the tool's DIR/N/figures.tsv), plus the committed level of
// each slot, copied to DIR/N/current/ so that every candidate is a folder of the same shape and
// the shipped content is never written to. Figures are cached beside each candidate's level file,
// one file per games-and-seed, so an interrupted measurement loses only what was running.
class CandidateSet {
 public:
  struct Candidate {
    int slot = 0;
    std::filesystem::path folder;  // holds Levels/N.json and Scripts/N.play
    std::string label;             // "current" or "seed-S"
    std::optional<LevelFigures> figures;
  };

  // The committed level, of the proposals the `perSlot` the designer's tool rated best, and every
  // board an earlier pick brought in from another slot (DIR/N/moved-*/).
  static std::vector<Candidate> Scan(const std::filesystem::path& dir, const std::filesystem::path& content, int first,
                                     int last, int perSlot);
  // Reads the cached figures of each candidate for these options, if there are any.
  static void LoadCached(std::vector<Candidate>& candidates, const LevelAnalyser::Options& options);
  // Measures the candidates without cached figures, `jobs` processes at a time; answers failures.
  static std::vector<std::string> Measure(std::vector<Candidate>& candidates, const LevelAnalyser::Options& options,
                                          int jobs);
  // Per slot from `firstOpen` on, the measured candidates it may take: its own, then those of the
  // slots up to `borrow` before and after it (a board plays much the same in a neighbouring slot,
  // though its games there are other games), boards already moved once aside.
  static std::map<int, std::vector<const Candidate*>> Offers(const std::vector<Candidate>& candidates, int firstOpen,
                                                             int borrow);
  // Copies a candidate's level and proof into `folder` under the slot's own names, ready for
  // `boltfall_level_gen commit slot folder`.
  static void Place(const Candidate& candidate, int slot, const std::filesystem::path& folder);
  static std::filesystem::path CacheFile(const Candidate& candidate, const LevelAnalyser::Options& options);
  // The lookahead player's figures, when the options ask for them: the level file's hash, then
  // its row as the player report writes it.
  static std::filesystem::path LookaheadCacheFile(const Candidate& candidate, const LevelAnalyser::Options& options);
  static std::filesystem::path LevelFile(const Candidate& candidate);

  // Folders of boards brought in from another slot start with this.
  static const char* const kMoved;
};
