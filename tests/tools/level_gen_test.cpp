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
#include "tools/level_analyser/player_report.h"
#include "tools/level_gen/drop_column.h"
#include "tools/level_gen/fall_clearance.h"
#include "tools/level_gen/game_session.h"
#include "tools/level_gen/level_designer.h"
#include "tools/level_gen/level_generator.h"
#include "tools/level_gen/level_model.h"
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
        // A plank on one bolt of two holes or more would swing at the start; a hanging one rests.
        EXPECT_GE(BoltsInPlank(*t, p), std::min<int>(2, static_cast<int>(p.holes.size())));
        if (p.holes.size() == 1) {
          EXPECT_LT(p.end.y, p.start.y) << "a one-hole plank hangs down";
        }
        EXPECT_LE(static_cast<int>(p.holes.size()), LevelDesigner::RampFor(level).maxHoles);
        for (engine::Vec2 end : {p.start, p.end}) {
          EXPECT_LE(std::fabs(end.x), 4.0f) << level << "/" << seed;
          EXPECT_GE(end.y, -5.5f);
          EXPECT_LE(end.y, 6.5f);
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

// The ramp is a saw-tooth: each band of ten climbs, starts below where the band before ended but
// above where that band started, and eases off at its breather.
TEST(LevelDesignerTest, RampIsASawToothThatClimbsBandByBand) {
  for (int start = 21; start <= 111; start += 10) {
    const float lastEnd = LevelDesigner::Difficulty(start - 1), lastStart = LevelDesigner::Difficulty(start - 10);
    EXPECT_LT(LevelDesigner::Difficulty(start), lastEnd) << "band from " << start;
    EXPECT_GT(LevelDesigner::Difficulty(start), lastStart) << "band from " << start;
  }
  for (int level = 12; level <= 119; ++level) {
    const bool breather = (level - 11) % 10 == LevelDesigner::kBreather;
    const bool bandStart = (level - 11) % 10 == 0;
    if (breather || bandStart) {
      EXPECT_LT(LevelDesigner::Difficulty(level), LevelDesigner::Difficulty(level - 1)) << level;
    } else {
      EXPECT_GT(LevelDesigner::Difficulty(level), LevelDesigner::Difficulty(level - 1)) << level;
    }
  }
  EXPECT_EQ(LevelDesigner::Difficulty(11), 0.0f);
  EXPECT_GT(LevelDesigner::Difficulty(119), 0.95f);
  // Designed boards follow it: each band of twenty levels has more planks on average.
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
  EXPECT_GE(previousAverage, 9.0);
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
  EXPECT_EQ(LevelDesigner::RampFor(119).spareHoles, 2);
  double previous = 1e9;
  for (int band = 11; band <= 111; band += 20) {
    const double average = BandAverage(band, band + 7, SpareHoles);
    EXPECT_LE(average, previous) << "band from level " << band;
    previous = average;
  }
  EXPECT_GE(BandAverage(11, 15, SpareHoles), 4.5) << "the first levels stay friendly";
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
  // Fewer planks than they once had, so the room shrinks, but still several shared bolts.
  EXPECT_GT(BandAverage(110, 119, shared), 3.0);
  EXPECT_EQ(BandAverage(11, 20, keyed), 0.0) << "no locks on the first levels";
  EXPECT_GT(BandAverage(110, 119, keyed), BandAverage(40, 49, keyed));
}

// With two spare holes the board must still open: some plank with its bolts open needs no more
// holes than are free at the start, and every plank of two holes or more keeps two bolts.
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
      EXPECT_GE(bolts, std::min<int>(2, static_cast<int>(p.holes.size()))) << level;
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
      {{{-1, 2}, {1, 2}}, {{-1, 0}}, 1},             // the left column is taken
      {{{-1, 2}, {1, 2}}, {{1, -3}, {1.5f, 0}}, 0},  // two below the right one
      {{{-1, 2}, {1, 2}}, {{-1, 4}, {1, 4}}, 0},     // bolts above catch nothing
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

// Standing on its lower bolt an upright plank tips and sweeps the holes beside it before its
// last bolt can go; hanging from its upper one it stays still. The solver takes the lower first.
TEST(LevelSolverTest, AnUprightPlankIsLeftHangingFromItsUpperBolt) {
  const auto dir = ScratchDir("upright");
  std::ofstream(dir / "Levels" / "30.json") << R"({
    "planks": [ { "layer": 9, "holes": [[0.0, -1.0], [0.0, 0.4], [0.0, 1.8]] } ],
    "bolts": [ { "at": [0.0, -1.0] }, { "at": [0.0, 1.8] } ],
    "holes": [ { "at": [0.0, -1.0] }, { "at": [0.0, 1.8] }, { "at": [3.0, 5.0] }, { "at": [-3.0, 5.0] } ] })";
  GameSession game(dir, 30);
  const LevelSolver::Result result = LevelSolver::Solve(game, LevelSolver::Policy::HighestFirst);
  ASSERT_TRUE(result.solved) << result.why;
  ASSERT_FALSE(result.plan.empty());
  ASSERT_TRUE(result.plan.front().isTap);
  EXPECT_FLOAT_EQ(result.plan.front().at.y, -1.0f) << "the lower bolt goes first";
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
  EXPECT_GE(a->timeLeft, LevelGenerator::kTimeMargin * a->clock);
  EXPECT_GT(a->clock, 0.0f);
  std::filesystem::remove_all(first);
  std::filesystem::remove_all(second);
}

LevelTemplate Parsed(const std::string& json) {
  std::string error;
  const std::optional<LevelTemplate> t = LevelTemplate::Parse(json, "fixture.json", error);
  EXPECT_TRUE(t) << error;
  return t.value_or(LevelTemplate{});
}

// One plank on two bolts: with one spare hole the careful player is stuck once the first bolt
// is out (the only other place is the plank's own empty hole); with two it always wins.
TEST(LevelModelTest, OneSpareHoleDeadEndsTwoWin) {
  const std::string plank = R"("planks": [ { "layer": 9, "holes": [[-1.0, 2.0], [1.0, 2.0]] } ],
    "bolts": [ { "at": [-1.0, 2.0] }, { "at": [1.0, 2.0] } ],)";
  const LevelModel one(Parsed("{" + plank + R"("holes": [ { "at": [-1.0, 2.0] }, { "at": [1.0, 2.0] },
    { "at": [3.0, 5.0] }, { "at": [-3.0, 5.0], "reward": true } ] })"));
  EXPECT_EQ(one.FreePlacesAtStart(), 1) << "a reward hole is no place without a video";
  EXPECT_EQ(one.OpeningMoves(), 2);
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    const LevelModel::Game g = one.Play(LevelModel::Player::Careful, seed, 90);
    EXPECT_FALSE(g.won);
    EXPECT_TRUE(g.deadEnd);
    EXPECT_EQ(g.moves, 1);
  }
  const LevelModel two(Parsed("{" + plank + R"("holes": [ { "at": [-1.0, 2.0] }, { "at": [1.0, 2.0] },
    { "at": [3.0, 5.0] }, { "at": [-3.0, 5.0] } ] })"));
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    const LevelModel::Game g = two.Play(LevelModel::Player::Careful, seed, 90);
    EXPECT_TRUE(g.won);
    EXPECT_EQ(g.moves, 2);
  }
}

// An empty hole of a plank still up shows the board hole under it: room, counted as a free
// place; a hole under plain wood is not.
TEST(LevelModelTest, EmptyPlankHolesAreRoomAndWoodCovers) {
  const LevelModel model(Parsed(R"({
    "planks": [ { "layer": 9, "holes": [[-2.0, 2.0], [0.0, 2.0], [2.0, 2.0]] } ],
    "bolts": [ { "at": [-2.0, 2.0] }, { "at": [2.0, 2.0] } ],
    "holes": [ { "at": [-2.0, 2.0] }, { "at": [0.0, 2.0] }, { "at": [2.0, 2.0] }, { "at": [1.0, 2.0] },
               { "at": [3.0, 5.0] } ] })"));
  EXPECT_EQ(model.FreePlacesAtStart(), 2) << "the spare hole and the plank's empty middle hole";
  EXPECT_EQ(model.OpeningMoves(), 4);
}

// A key under the plank that falls first opens the lock; a key nothing passes leaves the locked
// bolt stuck, and the model calls that a dead end at once.
TEST(LevelModelTest, KeyUnderTheFallingPlankOpensTheLock) {
  const std::string board = R"("planks": [ { "layer": 9, "holes": [[-2.0, 3.0], [0.0, 3.0]] },
                  { "layer": 10, "holes": [[1.5, 0.0], [3.5, 0.0]] } ],
    "bolts": [ { "at": [-2.0, 3.0] }, { "at": [0.0, 3.0] }, { "at": [1.5, 0.0] }, { "at": [3.5, 0.0], "locked": true } ],
    "holes": [ { "at": [-2.0, 3.0] }, { "at": [0.0, 3.0] }, { "at": [1.5, 0.0] }, { "at": [3.5, 0.0] },
               { "at": [-3.0, 5.5] }, { "at": [2.5, 5.5] } ],)";
  const LevelModel under(Parsed("{" + board + R"("keys": [ { "at": [-1.0, 1.8] } ] })"));
  const LevelModel away(Parsed("{" + board + R"("keys": [ { "at": [-4.0, -5.0] } ] })"));
  EXPECT_EQ(under.LockedPieces(), 1);
  int won = 0;
  for (std::uint32_t seed = 0; seed < 20; ++seed) {
    won += under.Play(LevelModel::Player::Careful, seed, 90).won;
    const LevelModel::Game stuck = away.Play(LevelModel::Player::Careful, seed, 90);
    EXPECT_FALSE(stuck.won);
    EXPECT_TRUE(stuck.deadEnd);
  }
  EXPECT_EQ(won, 20);
}

TEST(LevelModelTest, MirrorSymmetryNeedsEveryPieceMirrored) {
  const std::string planks = R"("planks": [ { "layer": 9, "holes": [[-2.0, 2.0], [-1.0, 2.0]] },
                  { "layer": 9, "holes": [[1.0, 2.0], [2.0, 2.0]] } ],
    "bolts": [ { "at": [-2.0, 2.0] }, { "at": [-1.0, 2.0] }, { "at": [1.0, 2.0] }, { "at": [2.0, 2.0] } ],)";
  const std::string holes =
      R"({ "at": [-2.0, 2.0] }, { "at": [-1.0, 2.0] }, { "at": [1.0, 2.0] }, { "at": [2.0, 2.0] })";
  EXPECT_TRUE(LevelModel(Parsed("{" + planks + R"("holes": [ )" + holes +
                                R"(, { "at": [-3.0, 4.0] }, { "at": [3.0, 4.0] } ] })"))
                  .Symmetric());
  EXPECT_FALSE(
      LevelModel(Parsed("{" + planks + R"("holes": [ )" + holes + R"(, { "at": [-3.0, 4.0] } ] })")).Symmetric());
}

double Distance(engine::Vec2 p, const LevelTemplate::Plank& plank) {
  const engine::Vec2 ab = plank.end - plank.start;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  const float t =
      len2 > 0 ? std::clamp(((p.x - plank.start.x) * ab.x + (p.y - plank.start.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  return (p - (plank.start + ab * t)).Length();
}

// A key lies under the span of a plank, close below its wood but clear of every plank at rest,
// so that plank passes it whichever of its bolts comes out last.
TEST(LevelDesignerTest, KeysLieUnderTheSpanOfAPlank) {
  int keys = 0;
  for (int level = 21; level <= 119; level += 2) {
    std::string error;
    const std::optional<LevelTemplate> t = Load(LevelDesigner::Design(level, LevelGenerator::Seed(level, 1)), error);
    ASSERT_TRUE(t) << error;
    for (const LevelTemplate::Key& k : t->keys) {
      ++keys;
      bool under = false;
      for (const LevelTemplate::Plank& p : t->planks) {
        EXPECT_GE(Distance(k.at, p), 0.95) << "level " << level << ": a plank at rest touches the key";
        const float left = std::min(p.start.x, p.end.x), right = std::max(p.start.x, p.end.x);
        // The wood's height over the key; an upright plank's lowest end.
        const float run = p.end.x - p.start.x;
        const float woodY = std::fabs(run) < 0.01f ? std::min(p.start.y, p.end.y)
                                                   : p.start.y + (k.at.x - p.start.x) / run * (p.end.y - p.start.y);
        under |= k.at.x >= left - 0.01f && k.at.x <= right + 0.01f && k.at.y < woodY && Distance(k.at, p) <= 1.5;
      }
      EXPECT_TRUE(under) << "level " << level;
    }
  }
  EXPECT_GT(keys, 10);
}

// Planks whose wood comes near each other wear different colours, unless they are one mirrored
// pair.
TEST(LevelDesignerTest, NeighbouringPlanksDifferInColour) {
  for (int level = 40; level <= 119; level += 7) {
    std::string error;
    const std::optional<LevelTemplate> t = Load(LevelDesigner::Design(level, LevelGenerator::Seed(level, 0)), error);
    ASSERT_TRUE(t) << error;
    for (size_t i = 0; i < t->planks.size(); ++i)
      for (size_t j = i + 1; j < t->planks.size(); ++j) {
        const LevelTemplate::Plank &a = t->planks[i], &b = t->planks[j];
        const bool mirrored = std::fabs(a.start.x + b.end.x) < 0.01f && std::fabs(a.start.y - b.end.y) < 0.01f;
        const double apart =
            std::min({Distance(a.start, b), Distance(a.end, b), Distance(b.start, a), Distance(b.end, a)});
        if (apart < 1.0 && !mirrored) {
          EXPECT_FALSE(a.color == b.color) << "level " << level << " planks " << i << ", " << j;
        }
      }
  }
}

// Across the designs: planks of one to six holes, diagonals at several angles, spare holes
// below the top row, and mirrored boards a minority.
TEST(LevelDesignerTest, BoardsVaryInShapeAndLayout) {
  std::set<size_t> sizes;
  std::set<int> angles;
  int lowSpares = 0, symmetric = 0, boards = 0;
  for (int level = 30; level <= 119; ++level) {
    std::string error;
    const std::optional<LevelTemplate> t = Load(LevelDesigner::Design(level, LevelGenerator::Seed(level, 0)), error);
    ASSERT_TRUE(t) << error;
    ++boards;
    symmetric += LevelModel(*t).Symmetric();
    for (const LevelTemplate::Plank& p : t->planks) {
      sizes.insert(p.holes.size());
      const engine::Vec2 d = p.end - p.start;
      angles.insert(static_cast<int>(std::lround(std::atan2(std::fabs(d.y), std::fabs(d.x)) * 180.0 / 3.14159265)));
    }
    for (const LevelTemplate::Hole& h : t->holes) lowSpares += !InAPlank(*t, h.at) && h.at.y < 5.0f;
  }
  for (size_t n = 1; n <= 6; ++n) EXPECT_TRUE(sizes.count(n)) << n << " holes";
  EXPECT_GE(angles.size(), 5u) << "flat, upright and at least three slopes";
  EXPECT_GT(lowSpares, boards / 2);
  EXPECT_LE(symmetric * 3, boards);
}

// A proof is replayed at full speed and at each pace seed; a script that does not win fails,
// naming the replay.
TEST(LevelGeneratorTest, ProofThatDoesNotWinIsRejected) {
  const auto dir = ScratchDir("prove");
  std::ofstream(dir / "Levels" / "30.json") << R"({
    "planks": [ { "layer": 9, "holes": [[-1.0, 2.0], [1.0, 2.0]] } ],
    "bolts": [ { "at": [-1.0, 2.0] }, { "at": [1.0, 2.0] } ],
    "holes": [ { "at": [-1.0, 2.0] }, { "at": [1.0, 2.0] }, { "at": [3.0, 5.0] }, { "at": [-3.0, 5.0] } ] })";
  std::string why;
  EXPECT_FALSE(LevelGenerator::Prove(dir, 30, "tap -1 2\ntap 3 5\nwait 3\n", why));
  EXPECT_NE(why.find("at full speed"), std::string::npos) << why;
  float clock = 0;
  const std::optional<float> left =
      LevelGenerator::Prove(dir, 30, "tap -1 2\ntap 3 5\ntap 1 2\ntap -3 5\nwait 3\n", why, &clock);
  ASSERT_TRUE(left) << why;
  EXPECT_GT(*left, LevelGenerator::kTimeMargin * clock);
  std::filesystem::remove_all(dir);
}

// A slot's proposal carries the figures the designer picks by, and the misfit prefers the
// candidate nearer the curve.
TEST(LevelGeneratorTest, ProposalsCarryFiguresAndTheCurvePicksAmongThem) {
  const auto dir = ScratchDir("propose");
  std::string why;
  const std::vector<LevelGenerator::Level> proven = LevelGenerator::Propose(40, 0, 3, dir, why);
  ASSERT_FALSE(proven.empty()) << why;
  for (const LevelGenerator::Level& l : proven) {
    EXPECT_EQ(l.figures.planks, l.planks);
    EXPECT_GT(l.figures.freePlaces, 0);
    EXPECT_GE(l.figures.openingMoves, l.figures.freePlaces);
    EXPECT_GT(l.figures.carefulWins, 0.0f);
  }
  LevelGenerator::Figures near, far;
  near.randomWins = static_cast<float>(LevelGenerator::WantedRandomWins(40));
  far.randomWins = 1.0f;
  near.carefulWins = far.carefulWins = 0.7f;
  EXPECT_LT(LevelGenerator::Misfit(40, near), LevelGenerator::Misfit(40, far));
  EXPECT_GT(LevelGenerator::WantedRandomWins(15), LevelGenerator::WantedRandomWins(14)) << "a breather";
  EXPECT_LE(LevelGenerator::WantedRandomWins(100), 0.1);
  std::filesystem::remove_all(dir);
}

}  // namespace

FallClearance::Wood Wood(engine::Vec2 start, engine::Vec2 end) { return {{start, end}, start, end}; }

// Planks of one layer collide: the ways one can come to rest on or against the other.
TEST(FallClearanceTest, PlanksOfALayerAreClearOnlyWhereNeitherCanMeetTheOther) {
  struct Case {
    const char* name;
    FallClearance::Wood a, b;
    bool clear;
  };
  const Case cases[] = {
      {"one above the other", Wood({-1, 3}, {1, 3}), Wood({-1, 0}, {1, 0}), false},
      {"side by side, far apart", Wood({-4, 2}, {-2, 2}), Wood({2, 2}, {4, 2}), true},
      // Not overlapping across, but the upper one's swing about either end sweeps into it.
      {"a swing reaches the neighbour", Wood({-2, 2}, {0, 2}), Wood({0.6f, 1}, {0.6f, -1}), false},
      // Turned over its lower hole it swings right round, and still passes the flat one.
      {"upright beside and above, falls past", Wood({-3, 4}, {-3, 2}), Wood({-0.5f, 0}, {1.5f, 0}), true},
      // Hanging from its far end, the lower one swings under the upper one's column.
      {"the lower one swings under the other", Wood({-3.5f, 3}, {-2, 3}), Wood({-1, 0}, {2, 0}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FallClearance::Clear(c.a, c.b), c.clear) << c.name;
    EXPECT_EQ(FallClearance::Clear(c.b, c.a), c.clear) << c.name << ", the other way round";
  }
}

// No design puts two planks on one layer where one could fall onto or swing into the other, so
// the analyser counts no same-layer stack on a generated board.
TEST(LevelDesignerTest, PlanksSharingALayerFallClearOfEachOther) {
  for (int level = 11; level <= 119; level += 3) {
    std::string error;
    const LevelDesign design = LevelDesigner::Design(level, LevelGenerator::Seed(level, 0));
    const std::optional<LevelTemplate> t = Load(design, error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(PlayerReport::SameLayerStacks(*t), 0) << "level " << level;
    for (size_t i = 0; i < t->planks.size(); ++i)
      for (size_t j = i + 1; j < t->planks.size(); ++j) {
        const LevelTemplate::Plank& p = t->planks[i];
        const LevelTemplate::Plank& q = t->planks[j];
        if (p.layer != q.layer) continue;
        EXPECT_TRUE(FallClearance::Clear({p.holes, p.start, p.end}, {q.holes, q.start, q.end}))
            << "level " << level << ", planks " << i << " and " << j;
      }
  }
}

// A deep board holds more planks and bolts than the plain ramp's, and is as sound a level.
TEST(LevelDesignerTest, DeepBoardsHoldMoreBolts) {
  int plain = 0, deep = 0;
  for (int level = 40; level <= 119; level += 8) {
    EXPECT_GT(LevelDesigner::DeepRampFor(level).planks, LevelDesigner::RampFor(level).planks) << level;
    EXPECT_LE(LevelDesigner::DeepRampFor(level).planks, LevelDesigner::kDeepPlanks);
    for (int attempt = 0; attempt < 3; ++attempt) {
      const std::uint32_t seed = LevelGenerator::Seed(level, attempt);
      std::string error;
      const std::optional<LevelTemplate> a = Load(LevelDesigner::Design(level, seed), error);
      ASSERT_TRUE(a) << error;
      const std::optional<LevelTemplate> b = Load(LevelDesigner::Design(level, seed, 0, true), error);
      ASSERT_TRUE(b) << "level " << level << ": " << error;
      EXPECT_EQ(PlayerReport::SameLayerStacks(*b), 0) << level;
      plain += static_cast<int>(a->bolts.size());
      deep += static_cast<int>(b->bolts.size());
    }
  }
  EXPECT_GT(deep, plain + plain / 10) << "plain " << plain << ", deep " << deep;
}
