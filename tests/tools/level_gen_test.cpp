#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>

#include "game/level_template.h"
#include "harness/play_script.h"
#include "tools/level_gen/drop_column.h"
#include "tools/level_gen/game_session.h"
#include "tools/level_gen/level_designer.h"
#include "tools/level_gen/level_generator.h"
#include "tools/level_gen/level_solver.h"
#include "tools/level_gen/level_writer.h"

namespace {

std::optional<LevelTemplate> Load(const LevelDesign& design, std::string& error) {
  return LevelTemplate::Parse(LevelWriter::TemplateJson(design), "generated.json", error);
}

int BoltsInPlank(const LevelTemplate& t, const LevelTemplate::Plank& plank) {
  int n = 0;
  for (const LevelTemplate::Bolt& b : t.bolts)
    for (engine::Vec2 h : plank.holes) n += (b.at - h).Length() < 0.01f;
  return n;
}

bool InAPlank(const LevelTemplate& t, engine::Vec2 at) {
  for (const LevelTemplate::Plank& p : t.planks)
    for (engine::Vec2 h : p.holes)
      if ((at - h).Length() < 0.01f) return true;
  return false;
}

// Board holes under no plank at the start, the reward hole aside: where a player parks bolts.
int SpareHoles(const LevelTemplate& t) {
  int n = 0;
  for (const LevelTemplate::Hole& h : t.holes) n += !h.reward && !InAPlank(t, h.at);
  return n;
}

int PlanksThrough(const LevelTemplate& t, engine::Vec2 at) {
  int n = 0;
  for (const LevelTemplate::Plank& p : t.planks)
    for (engine::Vec2 h : p.holes) n += (at - h).Length() < 0.01f;
  return n;
}

// A band's boards, as the generator's first seeds design them.
template <typename Measure>
double BandAverage(int first, int last, Measure measure) {
  double sum = 0;
  int count = 0;
  for (int level = first; level <= last; ++level)
    for (int attempt = 0; attempt < 3; ++attempt, ++count) {
      std::string error;
      const std::optional<LevelTemplate> t =
          Load(LevelDesigner::Design(level, LevelGenerator::Seed(level, attempt)), error);
      EXPECT_TRUE(t) << level << ": " << error;
      if (t) sum += measure(*t);
    }
  return sum / count;
}

// Named after the process too: two build trees may run their tests at the same time.
std::filesystem::path ScratchDir(const std::string& name) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("boltfall-level-gen-test-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "Levels");
  return dir;
}

TEST(LevelDesignerTest, DesignsPassTheLoaderAndStayOnTheBoard) {
  for (int level : {11, 34, 58, 87, 119}) {
    for (std::uint32_t seed : {1u, 17u, 4242u}) {
      const LevelDesign design = LevelDesigner::Design(level, seed);
      std::string error;
      const std::optional<LevelTemplate> t = Load(design, error);
      ASSERT_TRUE(t) << level << "/" << seed << ": " << error;
      EXPECT_LE(static_cast<int>(t->planks.size()), LevelDesigner::RampFor(level).planks);
      for (const LevelTemplate::Plank& p : t->planks) {
        EXPECT_GE(BoltsInPlank(*t, p), 2) << "a plank on one bolt would swing at the start";
        EXPECT_LE(static_cast<int>(p.holes.size()), LevelDesigner::RampFor(level).maxHoles);
        for (engine::Vec2 h : p.holes) {
          EXPECT_LE(std::fabs(h.x), 4.0f) << level << "/" << seed;
          EXPECT_GE(h.y, -5.5f);
          EXPECT_LE(h.y, 6.5f);
        }
      }
      for (const LevelTemplate::Key& k : t->keys) EXPECT_GE(k.at.y, -6.0f);
    }
  }
}

TEST(LevelDesignerTest, SameSeedSameLevelOtherSeedOtherLevel) {
  const std::string a = LevelWriter::TemplateJson(LevelDesigner::Design(60, 5));
  EXPECT_EQ(a, LevelWriter::TemplateJson(LevelDesigner::Design(60, 5)));
  EXPECT_NE(a, LevelWriter::TemplateJson(LevelDesigner::Design(60, 6)));
}

TEST(LevelDesignerTest, RampGrowsFromFirstToLastGeneratedLevel) {
  LevelDesigner::Ramp previous = LevelDesigner::RampFor(11);
  for (int level = 12; level <= 119; ++level) {
    const LevelDesigner::Ramp r = LevelDesigner::RampFor(level);
    EXPECT_GE(r.planks, previous.planks) << level;
    EXPECT_GE(r.maxHoles, previous.maxHoles) << level;
    EXPECT_LE(r.spareHoles, previous.spareHoles) << level;
    previous = r;
  }
  // Designed boards follow the ramp: each band of twenty levels has more planks on average.
  double previousAverage = 0;
  for (int band = 11; band <= 111; band += 20) {
    int planks = 0, count = 0;
    for (int level = band; level < band + 8; ++level)
      for (std::uint32_t seed = 0; seed < 4; ++seed, ++count)
        planks += static_cast<int>(LevelDesigner::Design(level, LevelGenerator::Seed(level, seed)).planks.size());
    const double average = static_cast<double>(planks) / count;
    EXPECT_GT(average, previousAverage) << "band from level " << band;
    previousAverage = average;
  }
  EXPECT_GE(previousAverage, 12.0);
}

// Hard boards use what the easy ones do not: bolts through two planks, planks that share a
// layer, keys and locks.
TEST(LevelDesignerTest, HardLevelsShareBoltsLayersAndLocks) {
  int sharedBolts = 0, sharedLayers = 0, locks = 0;
  for (int level = 100; level <= 119; ++level) {
    std::string error;
    const std::optional<LevelTemplate> t = Load(LevelDesigner::Design(level, LevelGenerator::Seed(level, 0)), error);
    ASSERT_TRUE(t) << error;
    for (const LevelTemplate::Bolt& b : t->bolts) {
      int planks = 0;
      for (const LevelTemplate::Plank& p : t->planks)
        for (engine::Vec2 h : p.holes) planks += (b.at - h).Length() < 0.01f;
      sharedBolts += planks >= 2;
      locks += b.locked;
    }
    std::set<int> layers;
    for (const LevelTemplate::Plank& p : t->planks) layers.insert(p.layer);
    sharedLayers += layers.size() < t->planks.size();
    if (!t->keys.empty()) {
      EXPECT_GT(locks, 0) << "a key opens something";
    }
  }
  EXPECT_GT(sharedBolts, 5);
  EXPECT_EQ(sharedLayers, 20) << "more planks than layers";
  EXPECT_GT(locks, 0);
}

// The first levels leave five spare holes; the hardest two, so the order of moves matters there.
TEST(LevelDesignerTest, SpareHolesRunOutAlongTheRamp) {
  EXPECT_EQ(LevelDesigner::RampFor(11).spareHoles, 5);
  EXPECT_EQ(LevelDesigner::RampFor(20).spareHoles, 5);
  EXPECT_EQ(LevelDesigner::RampFor(119).spareHoles, 2);
  double previous = 1e9;
  for (int band = 11; band <= 111; band += 20) {
    const double average = BandAverage(band, band + 7, SpareHoles);
    EXPECT_LE(average, previous) << "band from level " << band;
    previous = average;
  }
  EXPECT_GE(BandAverage(11, 20, SpareHoles), 4.5) << "the first levels stay friendly";
  EXPECT_LE(BandAverage(110, 119, SpareHoles), 2.5);
}

// Later boards stack planks over each other's bolts: a bolt through two planks frees the lower
// one only once the upper one's other bolts are gone too.
TEST(LevelDesignerTest, LaterLevelsStackPlanksOnSharedBolts) {
  auto shared = [](const LevelTemplate& t) {
    int n = 0;
    for (const LevelTemplate::Bolt& b : t.bolts) n += PlanksThrough(t, b.at) >= 2;
    return n;
  };
  auto keyed = [](const LevelTemplate& t) { return t.keys.empty() ? 0 : 1; };
  EXPECT_LT(BandAverage(11, 20, shared), 0.5);
  EXPECT_GT(BandAverage(60, 69, shared), BandAverage(11, 20, shared));
  EXPECT_GT(BandAverage(110, 119, shared), 4.0);
  EXPECT_EQ(BandAverage(11, 20, keyed), 0.0) << "no locks on the first levels";
  EXPECT_GT(BandAverage(110, 119, keyed), BandAverage(40, 49, keyed));
}

// With two spare holes the board must still open: some plank with its bolts open needs no more
// holes than are free at the start, and every plank keeps two bolts.
TEST(LevelDesignerTest, ScarceBoardsStillHaveAFirstMove) {
  for (int level = 105; level <= 119; ++level) {
    std::string error;
    const std::optional<LevelTemplate> t = Load(LevelDesigner::Design(level, LevelGenerator::Seed(level, 0)), error);
    ASSERT_TRUE(t) << error;
    int open = 0;
    for (const LevelTemplate::Hole& h : t->holes) open += !h.reward && !h.locked && !InAPlank(*t, h.at);
    bool firstMove = false;
    for (const LevelTemplate::Plank& p : t->planks) {
      int bolts = 0;
      bool locked = false;
      for (const LevelTemplate::Bolt& b : t->bolts)
        for (engine::Vec2 h : p.holes)
          if ((b.at - h).Length() < 0.01f) ++bolts, locked |= b.locked;
      EXPECT_GE(bolts, 2) << level;
      firstMove |= !locked && bolts <= open;
    }
    EXPECT_TRUE(firstMove) << "level " << level << " has no plank to start with";
  }
}

// A level none of whose seeds is won steps back: one more spare hole and fewer locks a step.
TEST(LevelGeneratorTest, LaterAttemptsStepBackToEasierBoards) {
  EXPECT_EQ(LevelGenerator::Ease(0), 0);
  EXPECT_EQ(LevelGenerator::Ease(LevelGenerator::kAttemptsPerEase), 1);
  EXPECT_EQ(LevelGenerator::Ease(LevelGenerator::kAttempts - 1), LevelDesigner::kMaxEase);
  const LevelDesigner::Ramp hard = LevelDesigner::RampFor(110), eased = LevelDesigner::RampFor(110, 2);
  EXPECT_EQ(eased.spareHoles, hard.spareHoles + 2);
  EXPECT_LT(eased.lockChance, hard.lockChance);
  EXPECT_EQ(eased.planks, hard.planks);
  std::string error;
  const std::optional<LevelTemplate> t = Load(LevelDesigner::Design(110, 3, 2), error);
  ASSERT_TRUE(t) << error;
  EXPECT_GE(SpareHoles(*t), 4);
}

TEST(DropColumnTest, LastBoltIsTheOneWithTheFewestBoltsBelow) {
  struct Case {
    std::vector<engine::Vec2> pivots, others;
    int last;
  };
  const Case cases[] = {
      {{{-1, 2}, {1, 2}}, {{-1, 0}}, 1},                // the left column is taken
      {{{-1, 2}, {1, 2}}, {{1, -3}, {1.5f, 0}}, 0},     // two below the right one
      {{{-1, 2}, {1, 2}}, {{-1, 4}, {1, 4}}, 0},        // bolts above catch nothing
      {{{-2, 1}, {0, 1}, {2, 1}}, {{-2, 0}, {2, 0}}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ClearestDrop(c.pivots, c.others), c.last);
}

TEST(LevelWriterTest, ScriptWaitsReadBackAsTheSameFrames) {
  const std::vector<LevelWriter::Step> plan = {
      {true, {-0.7f, 3.6f}, 0, "free Plank 2"}, {true, {3.5f, 6.4f}, 0, ""}, {false, {}, 150, ""}};
  const std::string text = LevelWriter::Script("A board", plan, GameSession::kFrame);
  std::string error;
  const std::optional<PlayScript> script = PlayScript::Parse(text, "s", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->Commands().size(), 3u);
  EXPECT_FLOAT_EQ(script->Commands()[0].point.x, -0.7f);
  EXPECT_FLOAT_EQ(script->Commands()[1].point.y, 6.4f);
  EXPECT_EQ(static_cast<int>(std::ceil(script->Commands()[2].seconds / GameSession::kFrame - 1e-4f)), 150);
  EXPECT_NE(text.find("# free Plank 2\ntap -0.7 3.6\n"), std::string::npos) << text;
}

// A plank on two bolts with no free hole anywhere cannot be taken down; the solver says so
// instead of answering a plan.
TEST(LevelSolverTest, BoardWithoutAFreeHoleIsNotSolved) {
  const auto dir = ScratchDir("stuck");
  std::ofstream(dir / "Levels" / "30.json") << R"({
    "planks": [ { "layer": 9, "holes": [[-1.0, 2.0], [1.0, 2.0]] } ],
    "bolts": [ { "at": [-1.0, 2.0] }, { "at": [1.0, 2.0] } ],
    "holes": [ { "at": [-1.0, 2.0] }, { "at": [1.0, 2.0] }, { "at": [3.0, 5.0], "reward": true } ] })";
  GameSession game(dir, 30);
  ASSERT_EQ(game.ErrorCount(), 0);
  const LevelSolver::Result result = LevelSolver::Solve(game, LevelSolver::Policy::HighestFirst);
  EXPECT_FALSE(result.solved);
  EXPECT_NE(result.why.find("no plank can be freed"), std::string::npos) << result.why;
  std::filesystem::remove_all(dir);
}

TEST(LevelSolverTest, OneSpareHoleIsEnoughForAPlankOnTwoBolts) {
  const auto dir = ScratchDir("spare");
  std::ofstream(dir / "Levels" / "30.json") << R"({
    "planks": [ { "layer": 9, "holes": [[-1.0, 2.0], [1.0, 2.0]] } ],
    "bolts": [ { "at": [-1.0, 2.0] }, { "at": [1.0, 2.0] } ],
    "holes": [ { "at": [-1.0, 2.0] }, { "at": [1.0, 2.0] }, { "at": [3.0, 5.0] }, { "at": [-3.0, 5.0] } ] })";
  GameSession game(dir, 30);
  const LevelSolver::Result result = LevelSolver::Solve(game, LevelSolver::Policy::LowestFirst);
  EXPECT_TRUE(result.solved) << result.why;
  EXPECT_EQ(game.Observe().state, "won");
  int taps = 0;
  for (const LevelWriter::Step& s : result.plan) taps += s.isTap;
  EXPECT_EQ(taps, 4) << "two bolts, each picked up and put down";
  std::filesystem::remove_all(dir);
}

// A designer who asks for the same slot twice gets the same files: a proposal depends only on the
// level number and its seeds, never on what ran before it.
TEST(LevelGeneratorTest, GeneratingALevelTwiceGivesTheSameFiles) {
  const auto first = ScratchDir("again-1");
  const auto second = ScratchDir("again-2");
  std::string why;
  const std::optional<LevelGenerator::Level> a = LevelGenerator::Generate(23, first, why);
  ASSERT_TRUE(a) << why;
  const std::optional<LevelGenerator::Level> b = LevelGenerator::Generate(23, second, why);
  ASSERT_TRUE(b) << why;
  EXPECT_EQ(a->json, b->json);
  EXPECT_EQ(a->script, b->script);
  EXPECT_GE(a->timeLeft, LevelGenerator::kTimeMargin);
  std::filesystem::remove_all(first);
  std::filesystem::remove_all(second);
}

}  // namespace
