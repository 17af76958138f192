#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/level_analyser/sample_check.h"

namespace {

// Counts of one player on one level, as the analyser writes them.
struct Counts {
  int games = 0, wins = 0, deadEnds = 0;
  LevelFigures::Players Players() const {
    LevelFigures::Players p;
    p.games = games, p.wins = wins, p.deadEnds = deadEnds;
    return p;
  }
};

LevelFigures Row(int level, Counts random, Counts careful) {
  LevelFigures r;
  r.level = level;
  r.file = "Levels/" + std::to_string(level) + ".json";
  r.random = random.Players();
  r.careful = careful.Players();
  return r;
}

// Levels first..last, each the same counts.
std::vector<LevelFigures> Levels(int first, int last, Counts random, Counts careful) {
  std::vector<LevelFigures> rows;
  for (int level = first; level <= last; ++level) rows.push_back(Row(level, random, careful));
  return rows;
}

std::vector<LevelFigures> operator+(std::vector<LevelFigures> a, const std::vector<LevelFigures>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string Listed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

const SampleCheck::Comparison* Find(const std::vector<SampleCheck::Comparison>& list, int first,
                                    const std::string& player, const std::string& figure) {
  for (const SampleCheck::Comparison& c : list)
    if (c.firstLevel == first && c.player == player && c.figure == figure) return &c;
  return nullptr;
}

TEST(SampleCheck, AlphaIsTheTwoSidedNormalTail) {
  EXPECT_NEAR(SampleCheck::Alpha(1.959964), 0.05, 1e-6);
  EXPECT_NEAR(SampleCheck::Alpha(3.5), 4.653e-4, 1e-6);
}

// Hypergeometric tails worked by hand: a sample of 3 beside a table of n, all n + 3 games won but
// x of the sample's lost. P(sample won none | totals) is 1 / C(n + 3, 3).
TEST(SampleCheck, AcceptedCountsAreTheCentralPartOfTheHypergeometric) {
  struct Case {
    int total, tableGames, sampleGames;
    double z;
    SampleCheck::Accepted expected;
  };
  const Case cases[] = {
      // 1 / C(13, 3) = 0.0035 and 1 / C(23, 3) = 0.00056: neither below 0.00023, so 0 of 3 is allowed.
      {10, 10, 3, 3.5, {0, 3}},
      {20, 20, 3, 3.5, {0, 3}},
      // 1 / C(43, 3) = 0.000081 is: a 40-game table at 100 % convicts a sample that won none of 3.
      {40, 40, 3, 3.5, {1, 3}},
      // Nothing counted anywhere: only 0. Three counted, all three in the sample: 1 / C(43, 3) again.
      {0, 40, 3, 3.5, {0, 0}},
      {3, 40, 3, 3.5, {0, 2}},
      // At z = 1.96: P(0 of 3 | 10 of 13) = 0.0035 < 0.025, and P(1 of 3) = 30 / 286 = 0.105.
      {10, 10, 3, 1.959964, {1, 3}},
      // No sample games: only 0 can be seen.
      {7, 10, 0, 3.5, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("total " + std::to_string(c.total) + " of " + std::to_string(c.tableGames) + "+" +
                 std::to_string(c.sampleGames) + " at z " + std::to_string(c.z));
    const SampleCheck::Accepted a =
        SampleCheck::AcceptedCounts(c.total, c.tableGames, c.sampleGames, SampleCheck::Alpha(c.z));
    EXPECT_EQ(a.lowest, c.expected.lowest);
    EXPECT_EQ(a.highest, c.expected.highest);
  }
}

// Two-sided chances worked by hand, as above: twice the smaller tail, at most 1.
TEST(SampleCheck, ChanceIsTwiceTheSmallerTail) {
  struct Case {
    int total, tableGames, sampleGames, sampleCount;
    double expected;
  };
  const Case cases[] = {
      {10, 10, 3, 0, 2.0 / 286},    // every table game won, none of the sample's
      {40, 40, 3, 0, 2.0 / 12341},  // the same beside 40 games
      {3, 40, 3, 3, 2.0 / 12341},   // the only three counted, all in the sample
      {10, 10, 3, 1, 2.0 * 31 / 286},
      {20, 40, 3, 1, 1.0},  // the middle: both tails over a half
      {0, 40, 3, 0, 1.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(SampleCheck::Chance(c.total, c.tableGames, c.sampleGames, c.sampleCount), c.expected, 1e-9)
        << c.sampleCount << " of " << c.sampleGames << " beside " << c.total - c.sampleCount << " of " << c.tableGames;
}

// Synthetic tables of 40 games a level against samples of 3, over levels 1-20 (two bands).
TEST(SampleCheck, DisagreementsAreNamedByScopePlayerAndFigure) {
  const Counts half{40, 20, 4}, even{3, 1, 0}, odd{3, 2, 1};
  // Wins 1 or 2 of 3 by turns: about the table's 50 %.
  auto honest = [&](int first, int last) {
    std::vector<LevelFigures> rows;
    for (int level = first; level <= last; ++level)
      rows.push_back(Row(level, level % 2 ? odd : even, level % 2 ? even : odd));
    return rows;
  };
  struct Failure {
    int first;
    const char* player;
    const char* figure;
  };
  struct Case {
    const char* name;
    std::vector<LevelFigures> table, sample;
    std::vector<Failure> expected;  // bands and levels, in no order
  };
  const std::vector<LevelFigures> table = Levels(1, 20, half, half);
  std::vector<LevelFigures> oneWrong = Levels(1, 20, half, half);
  oneWrong[6].random = Counts{40, 40, 0}.Players();  // level 7: every game won in the table
  std::vector<LevelFigures> oneLost = honest(1, 20);
  oneLost[6].random = Counts{3, 0, 0}.Players();  // and none in play
  const Case cases[] = {
      {"agreeing", table, honest(1, 20), {}},
      // The second band's random player wins 90 % in the table and 50 % in play (40 points).
      {"shifted band",
       Levels(1, 10, half, half) + Levels(11, 20, {40, 36, 4}, half),
       honest(1, 20),
       {{11, "random", "win rate"}}},
      {"one wrong level", oneWrong, oneLost, {{7, "random", "win rate"}}},
      // Dead ends 10 % in the table, 67 % in play for the careful player on levels 1-10.
      {"shifted dead ends",
       table,
       Levels(1, 10, {3, 1, 0}, {3, 1, 2}) + honest(11, 20),
       {{1, "careful", "dead-end share"}}},
      // One game a level tells next to nothing: a table of 100 % beside a sample that lost its
      // only game, 1 time in 41 by chance alone.
      {"tiny sample",
       Levels(1, 20, {40, 40, 0}, half),
       {Row(1, {1, 0, 0}, {1, 1, 0}), Row(11, {1, 0, 0}, {1, 0, 1})},
       {}},
      // Rates at 0 and 1 on both sides agree; two dead ends in play where the table saw none in 800
      // games are still chance (about 1 in 200), which a normal approximation would call a failure.
      {"rates at 0 and 1 agree",
       Levels(1, 20, {40, 40, 0}, {40, 0, 0}),
       Levels(1, 18, {3, 3, 0}, {3, 0, 0}) + Levels(19, 20, {3, 3, 0}, {3, 0, 1}),
       {}},
      // A rate at 1 in the table, well off it in play.
      {"rate at 1 broken",
       Levels(1, 20, {40, 40, 0}, half),
       Levels(1, 10, {3, 3, 0}, even) + Levels(11, 20, {3, 1, 0}, even),
       {{11, "random", "win rate"}}},
      // None in the table, dead ends in a third of the sample's games.
      {"rate at 0 broken",
       Levels(1, 20, {40, 20, 0}, half),
       Levels(1, 10, {3, 2, 1}, even) + Levels(11, 20, {3, 2, 0}, even),
       {{1, "random", "dead-end share"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SampleCheck::Result result = SampleCheck::Compare(c.table, c.sample);
    EXPECT_EQ(result.bands.size(), 8u) << "two bands, two players, two figures";
    EXPECT_EQ(result.levels.size(), 4 * c.sample.size()) << "every level, two players, two figures";
    const std::vector<std::string> failures = result.Failures();
    size_t found = 0;
    for (const Failure& f : c.expected) {
      const SampleCheck::Comparison* band = Find(result.bands, f.first, f.player, f.figure);
      const SampleCheck::Comparison* level = Find(result.levels, f.first, f.player, f.figure);
      const bool named = (band && !band->agrees) || (level && !level->agrees);
      EXPECT_TRUE(named) << f.player << " " << f.figure << " from level " << f.first << "\n" << Listed(failures);
      found += (band && !band->agrees) + (level && !level->agrees);
    }
    EXPECT_EQ(failures.size(), found) << "nothing else fails\n" << Listed(failures);
  }
}

// A failure says where, who, what, both rates with their counts and the allowed difference.
TEST(SampleCheck, FailureLineGivesBothValuesAndTheAllowedDifference) {
  const SampleCheck::Result result =
      SampleCheck::Compare(Levels(11, 20, {40, 36, 0}, {40, 20, 0}), Levels(11, 20, {3, 1, 0}, {3, 2, 0}));
  const SampleCheck::Comparison* c = Find(result.bands, 11, "random", "win rate");
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->agrees);
  EXPECT_EQ(c->tableCount, 360);
  EXPECT_EQ(c->tableGames, 400);
  EXPECT_EQ(c->sampleCount, 10);
  EXPECT_EQ(c->sampleGames, 30);
  EXPECT_NEAR(c->difference, 10.0 / 30 - 0.9, 1e-12);
  EXPECT_LT(c->allowedBelow, 0);
  EXPECT_GT(c->allowedAbove, 0);
  EXPECT_LT(c->difference, c->allowedBelow);
  EXPECT_LT(c->chance, SampleCheck::Alpha(3.5));
  const std::string line = c->Line();
  for (const char* part : {"levels 11-20", "random player", "win rate", "sample 33.3 % (10/30)",
                           "table 90.0 % (360/400)", "difference -56.7 points", "allowed -"})
    EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
  ASSERT_EQ(result.Failures().size(), 1u) << Listed(result.Failures());
  EXPECT_EQ(result.Failures()[0], line);
}

TEST(SampleCheck, ASampledLevelWithoutARowFails) {
  const SampleCheck::Result result =
      SampleCheck::Compare(Levels(1, 9, {40, 20, 0}, {40, 20, 0}), Levels(1, 10, {3, 1, 0}, {3, 2, 0}));
  ASSERT_EQ(result.missingRows, std::vector<int>{10});
  ASSERT_EQ(result.Failures().size(), 1u) << Listed(result.Failures());
  EXPECT_NE(result.Failures()[0].find("level 10"), std::string::npos);
  EXPECT_EQ(result.bands.front().lastLevel, 9) << "the band is the levels both have";
}

// splitmix64, so that the synthetic campaigns are the same with every standard library.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}
  double Uniform() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<double>((z ^ (z >> 31)) >> 11) / 9007199254740992.0;
  }
  int Binomial(int n, double p) {
    int k = 0;
    for (int i = 0; i < n; ++i) k += Uniform() < p;
    return k;
  }

 private:
  std::uint64_t state_;
};

// A campaign of 119 levels played with the rates given: the random player's, the careful one's
// 40 points higher (at most 1), and a careful dead-end rate.
std::vector<LevelFigures> Played(const std::vector<double>& randomRates, int randomGames, int carefulGames,
                                 Dice& dice) {
  std::vector<LevelFigures> rows;
  for (size_t i = 0; i < randomRates.size(); ++i) {
    Counts random{randomGames, dice.Binomial(randomGames, randomRates[i]), 0};
    Counts careful{carefulGames, dice.Binomial(carefulGames, std::min(1.0, randomRates[i] + 0.4)),
                   dice.Binomial(carefulGames, 0.1)};
    rows.push_back(Row(static_cast<int>(i) + 1, random, careful));
  }
  return rows;
}

// Seeded synthetic campaigns with rates like the real one's (the random player's falling from
// 100 % to 5 %), tables of 40 games a level: an honest table beside an honest sample fails in few
// of them, and one whose random player's band 31-40 plays lower in the sample fails in most, the
// more the more games the sample has.
TEST(SampleCheck, HonestTablesFailRarelyAndShiftedBandsOften) {
  struct Case {
    int randomGames, carefulGames;
    double shift;
    double caughtAtLeast;
  };
  const Case cases[] = {{3, 3, 0.4, 0.6}, {3, 3, 0.6, 0.95}, {1, 2, 0.6, 0.6}};
  std::vector<double> rates;
  for (int level = 1; level <= 119; ++level) rates.push_back(std::max(0.05, 1.0 - level / 100.0));
  constexpr int kCampaigns = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.randomGames) + " and " + std::to_string(c.carefulGames) + " games, shift " +
                 std::to_string(c.shift));
    std::vector<double> shifted = rates;
    for (int level = 31; level <= 40; ++level) shifted[level - 1] = std::max(0.0, shifted[level - 1] - c.shift);
    Dice dice(20261224);
    int honestFailures = 0, shiftCaught = 0;
    for (int i = 0; i < kCampaigns; ++i) {
      const std::vector<LevelFigures> table = Played(rates, 40, 40, dice);
      honestFailures +=
          !SampleCheck::Compare(table, Played(rates, c.randomGames, c.carefulGames, dice)).Failures().empty();
      const SampleCheck::Result shiftedResult =
          SampleCheck::Compare(table, Played(shifted, c.randomGames, c.carefulGames, dice));
      const SampleCheck::Comparison* band = Find(shiftedResult.bands, 31, "random", "win rate");
      shiftCaught += band && !band->agrees;
    }
    std::printf(
        "%d+%d games a level, shift %.0f points: of %d campaigns, honest ones failing %d, shifted band caught %d\n",
        c.randomGames, c.carefulGames, c.shift * 100, kCampaigns, honestFailures, shiftCaught);
    EXPECT_LE(honestFailures, kCampaigns / 20) << "an honest table fails in at most 1 of 20 campaigns";
    EXPECT_GE(shiftCaught, kCampaigns * c.caughtAtLeast);
  }
}

}  // namespace
