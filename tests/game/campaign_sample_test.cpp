// A fresh sample of the analyser's games, played on the current build for every committed level,
// checked against the committed table band by band. The table's hash check catches a level file
// changed since its analysis; this catches the game itself playing differently (physics, timing,
// the players' rules) or a table that was never what the games give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/game_manager.h"
#include "game/level_template.h"
#include "tools/level_analyser/analysis_table.h"
#include "tools/level_analyser/level_analyser.h"
#include "tools/level_analyser/sample_check.h"

namespace {

const std::filesystem::path kContent = BOLTFALL_CONTENT_DIR;
constexpr int kBandSize = 10;
constexpr int kBands = (GameManager::LevelCount + kBandSize - 1) / kBandSize;

// Games per level: the whole campaign's sample stays under a minute of one core. The careful
// player's games are the shorter ones and its rates lie mid-range, where a game tells most; the
// random player's games on the later levels mostly run the whole clock down.
constexpr int kRandomGames = 1;
constexpr int kCarefulGames = 2;

// The table is measured with a small seed (docs/levels.md gives it). Every game's seed mixes the
// run's seed with the game's index in the low 16 bits, so a run's seed that differs from the
// table's in bits 16-31 never replays one of the table's games, whatever its number of games.
constexpr std::uint64_t kSampleSeed = 0x5a3c0000u;

std::vector<LevelFigures> CommittedTable() {
  return AnalysisTable::FromCsv(LevelAnalyser::ReadFile(kContent.parent_path() / "docs" / "levels.csv"));
}

LevelFigures Sampled(int level) {
  const std::string name = "Levels/" + std::to_string(level) + ".json";
  std::string error;
  const std::optional<LevelTemplate> parsed =
      LevelTemplate::Parse(LevelAnalyser::ReadFile(kContent / name), name, error);
  EXPECT_TRUE(parsed) << error;
  LevelFigures figures;
  figures.level = level;
  figures.file = name;
  if (!parsed) return figures;
  const auto play = [&](Playout::Player player, int games) {
    LevelAnalyser::Options options;
    options.games = games;
    options.seed = kSampleSeed;
    return LevelAnalyser::PlayAll(kContent, *parsed, level, player, options);
  };
  figures.random = play(Playout::Player::Random, kRandomGames);
  figures.careful = play(Playout::Player::Careful, kCarefulGames);
  return figures;
}

class CampaignSample : public testing::TestWithParam<int> {
 protected:
  int First() const { return GetParam() * kBandSize + 1; }
  int Last() const { return std::min(First() + kBandSize - 1, GameManager::LevelCount); }
};

TEST_P(CampaignSample, AgreesWithTheTable) {
  const std::vector<LevelFigures> table = CommittedTable();
  std::vector<LevelFigures> sample;
  for (int level = First(); level <= Last(); ++level) sample.push_back(Sampled(level));
  const SampleCheck::Result result = SampleCheck::Compare(table, sample);
  ASSERT_EQ(result.bands.size(), 4u) << "both players, both figures, one band";
  // How near the limits the band comes, for the record, failing or not.
  for (const SampleCheck::Comparison& c : result.bands) std::printf("%s\n", c.Line().c_str());
  for (const std::string& failure : result.Failures()) ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(EveryBand, CampaignSample, testing::Range(0, kBands),
                         [](const testing::TestParamInfo<int>& info) {
                           const int first = info.param * kBandSize + 1;
                           return "levels_" + std::to_string(first) + "_" +
                                  std::to_string(std::min(first + kBandSize - 1, GameManager::LevelCount));
                         });

}  // namespace
