#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "data/game_data.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "harness/play_script.h"
#include "platform/web/web_script_player.h"
#include "tests/support/test_game.h"

namespace {

using testing_support::TestGame;

// The longest a case may take, in page frames: a bound that ends a runaway player.
constexpr long kMostPageFrames = 100000;

PlayScript Parse(const std::string& text) {
  std::string error;
  std::optional<PlayScript> script = PlayScript::Parse(text, "case", error);
  EXPECT_TRUE(script) << error;
  return script ? *script : PlayScript();
}

std::string ShippedScriptText(int level) {
  const std::optional<std::string> text = engine::Resources::LoadText("Scripts/" + std::to_string(level) + ".play");
  EXPECT_TRUE(text) << "level " << level;
  return text.value_or("");
}

struct Ending {
  PlayScript::Summary summary;
  long frames = 0;  // the engine's frames when the summary was taken
};

// The level as a headless run plays it: one frame, then the whole script at once.
Ending Headless(int level, const PlayScript& script) {
  TestGame game;
  GameData::Guide = level != 1;
  game.StartLevel(level);
  game.Step();
  Ending ending;
  ending.summary = script.Run(TestGame::kFrame);
  ending.frames = engine::Time::FrameCount();
  return ending;
}

// The level as a page plays it: one call per animation frame until the summary comes, and then
// as many frames again, which must not report a second time.
Ending InPage(int level, const PlayScript& script) {
  TestGame game;
  GameData::Guide = level != 1;
  game.StartLevel(level);
  Ending ending;
  int reports = 0;
  WebScriptPlayer player(script, [&](const PlayScript::Summary& summary) {
    ending.summary = summary;
    ending.frames = engine::Time::FrameCount();
    ++reports;
  });
  long pageFrames = 0;
  while (!player.Finished() && pageFrames < kMostPageFrames) {
    player.RunFrame(TestGame::kFrame);
    ++pageFrames;
  }
  EXPECT_TRUE(player.Finished()) << "the script never ended";
  const long framesAtReport = engine::Time::FrameCount();
  for (int i = 0; i < 30; ++i) player.RunFrame(TestGame::kFrame);
  EXPECT_EQ(engine::Time::FrameCount(), framesAtReport + 30) << "the game stopped after the script";
  EXPECT_EQ(reports, 1);
  return ending;
}

// A case's script: `before`, the level's shipped proof when `proof` is set, then `after`.
struct PageCase {
  const char* name;
  int level;
  bool proof;
  const char* before;
  const char* after;
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

class WebScriptPlayerTest : public ::testing::TestWithParam<PageCase> {};

// A script ends in the page exactly as it ends headless: the same outcome, in the same frame.
TEST_P(WebScriptPlayerTest, EndsAsAHeadlessRunDoes) {
  const PageCase& c = GetParam();
  const PlayScript script = Parse(c.before + (c.proof ? ShippedScriptText(c.level) : std::string()) + c.after);
  const Ending headless = Headless(c.level, script);
  const Ending page = InPage(c.level, script);
  EXPECT_EQ(page.summary.Line(), headless.summary.Line());
  EXPECT_EQ(page.summary.timeLeft, headless.summary.timeLeft);
  EXPECT_EQ(page.frames, headless.frames);
  EXPECT_EQ(page.summary.settlesRunOut, headless.summary.settlesRunOut);
  if (c.proof) {
    EXPECT_EQ(page.summary.state, "won");
  }
}

const PageCase kCases[] = {
    {"LevelOneProof", 1, true, "", ""},
    {"LevelTwoProof", 2, true, "", ""},
    {"ProofAmongEmptyWaits", 1, true, "wait 0\nframes 0\n", "frames 0\nwait 0\n"},
    {"EndsOnATap", 1, false, "wait 0.5\ntap -1.5 1.0\n", ""},
    {"UiTap", 2, false, "wait 0.25\ntapui /Canvas/GameManager/GamePanel/Settings Button\n", "frames 3\n"},
    {"Empty", 1, false, "", ""},
    {"OnlyFrames", 1, false, "frames 7\n", ""},
    {"Settles", 2, false, "settle\ntap -2.0 3.0\ntap 0.0 5.5\nsettle\n", ""},
    {"SettleRunsOut", 2, false, "settle 0.3\nframes 2\n", ""},
    {"EndsOnASettle", 1, false, "tap -1.5 1.0\ntap -2.0 5.0\nsettle\n", ""},
};

INSTANTIATE_TEST_SUITE_P(Scripts, WebScriptPlayerTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

}  // namespace
