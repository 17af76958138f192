#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/resources.h"
#include "game/board_hints.h"
#include "game/game_manager.h"
#include "harness/play_script.h"
#include "harness/script_pacer.h"
#include "tests/support/test_game.h"

namespace {

using testing_support::TestGame;

// GoogleTest's ASSERT macros work only in functions returning void, so failures are recorded with
// EXPECT and an empty result is returned. The caller must assert on that result before using it.
// The name, for example "Scripts/7.play" for level 7, is also handed to Parse to label its errors.
std::optional<PlayScript> ShippedScript(int level) {
  const std::string name = "Scripts/" + std::to_string(level) + ".play";
  const std::optional<std::string> text = engine::Resources::LoadText(name);
  EXPECT_TRUE(text) << name;
  if (!text) return std::nullopt;
  std::string error;
  std::optional<PlayScript> script = PlayScript::Parse(*text, name, error);
  EXPECT_TRUE(script) << error;
  return script;
}

// The share of a level's clock every replay of its proof must leave, at any pace below: a
// proof that only just wins at one pace would lose to a slightly slower player.
constexpr float kClockLeft = 0.10f;

// Levels whose proof still taps on a moving board: with a settle after every move the solver
// finds no plan for their boards that wins at every pace with the margin left (on 78 the slowest
// pause leaves 5 s; 115 loses a paced replay, a plank coming to rest where a later move needs the
// hole; on 117 no plank can be freed once the board is still), and no board proposed for their
// slots meets the curve there as well. Until they are replaced they keep their old proofs and the
// old guarantee: won at full speed and with the first three seeds' paces.
const std::set<int> kProofsOnAMovingBoard = {78, 115, 117};

// Plays a level's proof on a fresh game and checks that it wins the level with the clock's
// margin left; answers the share of the clock left.
float ExpectProofWins(int level, const PlayScript& script, const std::string& how, float margin = kClockLeft) {
  TestGame game;
  // Level 1 is played as a new player would, with the tutorial hand.
  GameData::Guide = level != 1;
  game.StartLevel(level);
  const float clock = game.Gm().targetTime;
  const PlayScript::Summary summary = script.Run(TestGame::kFrame);
  EXPECT_EQ(summary.level, level) << how;
  EXPECT_EQ(summary.state, "won") << how << ": " << summary.Line();
  EXPECT_EQ(summary.planksLeft, 0) << how << ": " << summary.Line();
  EXPECT_EQ(summary.settlesRunOut, 0) << how << ": " << summary.Line();
  EXPECT_GE(summary.timeLeft, margin * clock) << how << ": " << summary.Line() << " of " << clock << " s";
  EXPECT_EQ(game.CountLogged("no active UI node"), 0) << how;
  // Every position on the way to a win can still be won: the dead-end hint calls none lost.
  for (const char* tip : BoardHints::kDeadEndTips) EXPECT_EQ(game.CountLogged(tip), 0) << how << ": " << tip;
  return summary.timeLeft / clock;
}

// Every level is won by the committed script beside it, with the real physics, with its taps as
// fast as the frames allow.
class LevelScriptsTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelScriptsTest, ShippedScriptWinsTheLevel) {
  const int level = GetParam();
  const std::optional<PlayScript> script = ShippedScript(level);
  ASSERT_TRUE(script);
  ExpectProofWins(level, *script, "level " + std::to_string(level) + " at full speed",
                  kProofsOnAMovingBoard.count(level) ? 0.0f : kClockLeft);
}

// A pace a player may keep: a pause of a fixed length after every tap, or a pause before every
// tap but the first drawn from a seed (ScriptPacer::Pace).
struct Pace {
  float after = 0;    // seconds after every tap, when not drawn
  unsigned seed = 0;  // when drawn
  std::string Name() const;
  PlayScript Apply(const PlayScript& script) const {
    return seed ? ScriptPacer::Pace(script, seed) : ScriptPacer::After(script, after);
  }
};

std::string Pace::Name() const {
  if (seed) return "seed" + std::to_string(seed);
  return "after" + std::to_string(static_cast<int>(after * 1000 + 0.5f)) + "ms";
}

// A proof settles wherever the board must be still, so that none of these changes what a tap
// meets: the fixed pauses and the jittered paces.
std::vector<Pace> ProofPaces() {
  std::vector<Pace> paces;
  for (float after : ScriptPacer::kProofPauses) paces.push_back({after, 0});
  for (unsigned seed = 1; seed <= ScriptPacer::kProofSeeds; ++seed) paces.push_back({0, seed});
  return paces;
}

std::vector<Pace> PacesFor(int level) {
  if (!kProofsOnAMovingBoard.count(level)) return ProofPaces();
  return {{0, 1}, {0, 2}, {0, 3}};
}

// One test per level, each replaying the proof at every pace, so that ctest spreads the levels
// over its jobs and a failure names the level and the pace.
class PacedProofTest : public ::testing::TestWithParam<int> {};

TEST_P(PacedProofTest, ShippedScriptWinsAtEveryPace) {
  const int level = GetParam();
  const std::optional<PlayScript> script = ShippedScript(level);
  ASSERT_TRUE(script);
  const bool moving = kProofsOnAMovingBoard.count(level) > 0;
  EXPECT_EQ(script->Commands().end() !=
                std::find_if(script->Commands().begin(), script->Commands().end(),
                             [](const PlayScript::Command& c) { return c.kind == PlayScript::Command::Kind::Settle; }),
            !moving)
      << "a proof made on still boards settles; one listed as tapping on a moving board does not";
  for (const Pace& pace : PacesFor(level)) {
    const float left = ExpectProofWins(level, pace.Apply(*script), "level " + std::to_string(level) + " " + pace.Name(),
                                       moving ? 0.0f : kClockLeft);
    RecordProperty(pace.Name(), std::to_string(left));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, PacedProofTest, ::testing::Range(1, GameManager::LevelCount + 1));

// Range leaves out its end value, so this covers levels 1 to 10 and the next suite starts at 11
// without a gap or a repeat. The + 1 there brings in the last level.
INSTANTIATE_TEST_SUITE_P(HandMadeLevels, LevelScriptsTest, ::testing::Range(1, 11));
INSTANTIATE_TEST_SUITE_P(GeneratedLevels, LevelScriptsTest, ::testing::Range(11, GameManager::LevelCount + 1));

TEST(ScriptPacerTest, PausesAfterEveryTapAndKeepsTheScriptsOwnCommands) {
  std::string error;
  const std::optional<PlayScript> script = PlayScript::Parse("tap 1 2\nsettle\ntapui /Canvas/A\nwait 2\n", "s", error);
  ASSERT_TRUE(script) << error;
  using Kind = PlayScript::Command::Kind;
  const PlayScript paced = ScriptPacer::After(*script, 0.8f);
  const std::vector<PlayScript::Command>& c = paced.Commands();
  const std::vector<Kind> kinds{Kind::Tap, Kind::Wait, Kind::Settle, Kind::TapUi, Kind::Wait, Kind::Wait};
  ASSERT_EQ(c.size(), kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(c[i].kind, kinds[i]) << i;
  EXPECT_EQ(c[1].seconds, 0.8f);
  EXPECT_EQ(c[4].seconds, 0.8f);
  EXPECT_EQ(c[5].seconds, 2.0f) << "the script's own wait stays";
  EXPECT_EQ(c[1].line, 1) << "a pause is named by the tap before it";
}

TEST(ScriptPacerTest, SpacesEveryTapButTheFirstAndKeepsTheScriptsOwnWaits) {
  std::string error;
  const std::optional<PlayScript> script =
      PlayScript::Parse("tap 1 2\ntap 3 4\nwait 2\ntapui /Canvas/A\nframes 5\n", "s", error);
  ASSERT_TRUE(script) << error;
  using Kind = PlayScript::Command::Kind;
  for (unsigned seed : {1u, 2u, 99u}) {
    const PlayScript paced = ScriptPacer::Pace(*script, seed);
    const std::vector<PlayScript::Command>& c = paced.Commands();
    // Five commands become seven: a gap goes in before the second tap and another before the UI
    // tap. The script's own wait stays at index 3 and the added gap follows it at index 4, so the
    // two waits are not merged.
    const std::vector<Kind> kinds{Kind::Tap, Kind::Wait, Kind::Tap, Kind::Wait, Kind::Wait, Kind::TapUi, Kind::Frames};
    ASSERT_EQ(c.size(), kinds.size()) << seed;
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(c[i].kind, kinds[i]) << seed << " at " << i;
    for (size_t gap : {1u, 4u}) {
      EXPECT_GE(c[gap].seconds, ScriptPacer::kShortestGap) << seed;
      EXPECT_LE(c[gap].seconds, ScriptPacer::kLongestGap) << seed;
    }
    EXPECT_EQ(c[3].seconds, 2.0f) << "the script's own wait stays";
    // Index 2 is the script's second tap, so its coordinates came through the insertion unchanged.
    EXPECT_EQ(c[2].point.x, 3.0f);
  }
  // A seed always draws the same gaps, and different seeds draw different ones.
  EXPECT_EQ(ScriptPacer::Pace(*script, 7).Commands()[1].seconds, ScriptPacer::Pace(*script, 7).Commands()[1].seconds);
  // Only the first gap is compared, and with fixed seeds the outcome cannot vary from run to run.
  EXPECT_NE(ScriptPacer::Pace(*script, 7).Commands()[1].seconds, ScriptPacer::Pace(*script, 8).Commands()[1].seconds);
}

// The last level's win stores the number past the end, and the next game starts over at level 1.
TEST(LastLevelTest, WinningLevel119LeadsBackToLevel1) {
  TestGame game;
  GameData::Guide = true;
  game.StartLevel(GameManager::LevelCount);
  std::string error;
  const std::optional<PlayScript> script =
      PlayScript::Parse(*engine::Resources::LoadText("Scripts/119.play"), "Scripts/119.play", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->Run(TestGame::kFrame).state, "won");
  game.Advance(2.0f);  // the win screen opens after the celebration
  EXPECT_EQ(GameData::CurrLevent, GameManager::LevelCount + 1);
  // The stored number is 120 here, one past the 119 levels. Starting with it must both play level
  // 1 and write 1 back to CurrLevent.
  game.StartLevel(GameData::CurrLevent);
  EXPECT_EQ(game.Gm().LevelNumber(), 1);
  EXPECT_EQ(GameData::CurrLevent, 1);
  EXPECT_EQ(game.CountLogged("could not be loaded"), 0) << "past the end is not a missing level";
}

TEST(PlayScriptTest, BadLinesAreNamedWithTheirNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {Case{"tap 1", "s:1: tap needs two numbers within ±1000: tap X Y"},
                        Case{"tap 1 2x", "s:1: tap needs two numbers within ±1000: tap X Y"},
                        Case{"tap 1e39 0", "s:1: tap needs two numbers within ±1000: tap X Y"},
                        Case{"tap nan 0", "s:1: tap needs two numbers within ±1000: tap X Y"},
                        Case{"# fine\nwait -1", "s:2: wait needs a number of seconds from 0 to 3600"},
                        Case{"wait 3e9", "s:1: wait needs a number of seconds from 0 to 3600"},
                        Case{"wait 1e7", "s:1: wait needs a number of seconds from 0 to 3600"},
                        Case{"wait inf", "s:1: wait needs a number of seconds from 0 to 3600"},
                        Case{"frames 4294967297", "s:1: frames needs a whole count from 0 to 216000"},
                        Case{"frames 2.5", "s:1: frames needs a whole count from 0 to 216000"},
                        Case{"jump 3", "s:1: unknown command \"jump\""}, Case{"frames 3 4", "s:1: unexpected \"4\""},
                        Case{"tapui", "s:1: tapui needs a node path"},
                        Case{"settle 0", "s:1: settle may name its longest run, in seconds above 0 and up to 60"},
                        Case{"settle 61", "s:1: settle may name its longest run, in seconds above 0 and up to 60"},
                        Case{"settle soon", "s:1: settle may name its longest run, in seconds above 0 and up to 60"},
                        Case{"settle 2 3", "s:1: unexpected \"3\""},
                        // Each line within its bounds, but an hour and a frame of play in all.
                        Case{"wait 1800\nframes 108000\nframes 1", "s:3: the script runs past an hour of play in all"},
                        Case{"settle 60\nwait 3540\nframes 1", "s:3: the script runs past an hour of play in all"},
                        // A line end of any kind ends the line: the second line is named as such.
                        Case{"wait 1\rjump", "s:2: unknown command \"jump\""},
                        Case{"wait 1\r\njump", "s:2: unknown command \"jump\""}}) {
    std::string error;
    EXPECT_FALSE(PlayScript::Parse(c.text, "s", error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  // With a byte-order mark and old Mac line ends, as some editors save.
  auto script = PlayScript::Parse(
      "\xEF\xBB\xBFtap 1 2 # comment\r\rtapui /Canvas/A B\rwait 0.5\rframes 3\rwait 3000\rframes 216\rsettle\rsettle "
      "2.5 # c\r",
      "s", error);
  ASSERT_TRUE(script) << error;
  ASSERT_TRUE(PlayScript::Parse("wait 3600", "s", error)) << error;
  ASSERT_TRUE(PlayScript::Parse("frames 216000", "s", error)) << error;
  ASSERT_EQ(script->Commands().size(), 8u);
  EXPECT_EQ(script->Commands()[0].point.y, 2.0f);
  EXPECT_EQ(script->Commands()[1].path, "/Canvas/A B");
  EXPECT_EQ(script->Commands()[3].frames, 3);
  EXPECT_EQ(script->Commands()[4].seconds, 3000.0f);
  EXPECT_EQ(script->Commands()[5].frames, 216);
  EXPECT_EQ(script->Commands()[6].kind, PlayScript::Command::Kind::Settle);
  EXPECT_EQ(script->Commands()[6].seconds, PlayScript::Settle::kLongestByDefault);
  EXPECT_EQ(script->Commands()[7].seconds, 2.5f);
  EXPECT_EQ(script->Commands()[7].FramesAt(TestGame::kFrame), 150) << "the most frames it may run";
}

struct SettleCase {
  const char* name;
  int level;
  const char* script;
  int leastFrames, mostFrames;  // the frames the whole script runs
  int runOut;
};

void PrintTo(const SettleCase& c, std::ostream* out) { *out << c.name; }

class SettleTest : public ::testing::TestWithParam<SettleCase> {};

// A settle runs until the board is still, no longer than it may, and says when it ran out; a
// board still from the start still needs its run of still frames.
TEST_P(SettleTest, RunsUntilTheBoardIsStill) {
  const SettleCase& c = GetParam();
  TestGame game;
  game.StartLevel(c.level);
  std::string error;
  const std::optional<PlayScript> script = PlayScript::Parse(c.script, "s", error);
  ASSERT_TRUE(script) << error;
  const long before = engine::Time::FrameCount();
  const PlayScript::Summary summary = script->Run(TestGame::kFrame);
  const long frames = engine::Time::FrameCount() - before;
  EXPECT_GE(frames, c.leastFrames);
  EXPECT_LE(frames, c.mostFrames);
  EXPECT_EQ(summary.settlesRunOut, c.runOut);
  EXPECT_EQ(game.CountLogged("frames of settle"), c.runOut);
  EXPECT_EQ(engine::PhysicsWorld::Current().AtRest(PlayScript::Settle::kRestSpeed, PlayScript::Settle::kRestTurn),
            c.runOut == 0);
}

// Level 1 hangs still from its first frame; level 2's pendulum starts out swinging, and level
// 1's first move leaves its plank swinging on one bolt.
const SettleCase kSettleCases[] = {
    {"StillBoard", 1, "settle\n", PlayScript::Settle::kStillFrames, PlayScript::Settle::kStillFrames, 0},
    {"SwingingPendulum", 2, "settle\n", 60, 600, 0},
    {"RunsOutOnASwing", 2, "settle 0.2\n", 12, 12, 1},
    {"AfterAMove", 1, "tap -1.5 1.0\ntap -2.0 5.0\nsettle\n", 4 + 60, 4 + 600, 0},
};

INSTANTIATE_TEST_SUITE_P(Boards, SettleTest, ::testing::ValuesIn(kSettleCases),
                         [](const ::testing::TestParamInfo<SettleCase>& info) { return std::string(info.param.name); });

TEST(PlayScriptTest, SummaryLineNeverShowsANegativeClock) {
  struct Case {
    float timeLeft;
    const char* line;
  };
  // The last frame can take the clock slightly below zero. Plain one-decimal formatting would
  // print -0.004 as "-0.0", while 171.26 simply rounds to 171.3.
  for (const Case& c : {Case{171.26f, "level 4: lost, planks left 2, time left 171.3 s"},
                        Case{-0.004f, "level 4: lost, planks left 2, time left 0.0 s"}}) {
    PlayScript::Summary summary{4, "lost", 2, c.timeLeft};
    EXPECT_EQ(summary.Line(), c.line);
  }
}

TEST(PlayScriptTest, SummaryLineCountsTheSettlesThatRanOut) {
  struct Case {
    int runOut;
    const char* line;
  };
  for (const Case& c :
       {Case{0, "level 4: won, planks left 0, time left 12.0 s"},
        Case{1, "level 4: won, planks left 0, time left 12.0 s, 1 settle ran out with the board still moving"},
        Case{3, "level 4: won, planks left 0, time left 12.0 s, 3 settles ran out with the board still moving"}}) {
    PlayScript::Summary summary{4, "won", 0, 12.0f, c.runOut};
    EXPECT_EQ(summary.Line(), c.line);
  }
}

}  // namespace
