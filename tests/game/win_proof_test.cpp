#include "game/win_proof.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/game_data.h"
#include "game/game_manager.h"
#include "game/level_template.h"
#include "harness/play_script.h"
#include "tests/support/fixture_levels.h"
#include "tests/support/test_game.h"

namespace {

using testing_support::TestGame;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string LevelText(int n) {
  return ReadAll(std::string(BOLTFALL_TESTS_DIR "/../content/Levels/") + std::to_string(n) + ".json");
}
std::string FixtureText(const std::string& name) {
  return ReadAll(std::string(BOLTFALL_TESTS_DIR "/fixtures/levels/") + name + ".json");
}

LevelTemplate Parsed(const std::string& json) {
  std::string error;
  const std::optional<LevelTemplate> level = LevelTemplate::Parse(json, "level", error);
  EXPECT_TRUE(level) << error;
  return level.value_or(LevelTemplate{});
}

// The proof is played in the real game, with its physics, as a player's taps.
PlayScript::Summary PlayProof(const std::string& json, const WinProof::Result& proof) {
  TestGame game;
  GameData::Guide = true;
  game.WriteLevel(50, json);
  game.StartLevel(50);
  std::string error;
  const std::optional<PlayScript> script = PlayScript::Parse(WinProof::Script(proof), "proof", error);
  EXPECT_TRUE(script) << error;
  return script ? script->Run(TestGame::kFrame) : PlayScript::Summary{};
}

TEST(WinProofTest, AWinnableBoardGetsAProofThatWinsItInTheGame) {
  struct Case {
    std::string what, json;
  };
  const Case cases[] = {
      {"two planks", testing_support::kTwoPlankLevel},
      {"level 2", LevelText(2)},
      {"level 23", LevelText(23)},
      {"level 64", LevelText(64)},
      {"a lock opened by a key", FixtureText("lock_trap")},
  };
  for (const Case& c : cases) {
    const WinProof::Result proof = WinProof::Check(Parsed(c.json));
    ASSERT_EQ(proof.verdict, WinProof::Verdict::Winnable) << c.what << ": " << WinProof::Line(proof);
    EXPECT_EQ(WinProof::Line(proof), "winnable in " + std::to_string(proof.taps.size() / 2) + " moves") << c.what;
    const PlayScript::Summary summary = PlayProof(c.json, proof);
    EXPECT_EQ(summary.state, "won") << c.what << ": " << summary.Line();
  }
}

TEST(WinProofTest, ABoardThatCannotBeWonIsRefusedWithTheReason) {
  struct Case {
    std::string what, json, line;
  };
  const Case cases[] = {
      {"no planks", R"({"planks": [], "bolts": [], "holes": []})", "not winnable: there is no plank to bring down"},
      {"locks and no key",
       R"({"planks": [{"layer": 9, "holes": [[0, 0], [1.4, 0]]}], "bolts": [{"at": [0, 0], "locked": true}],
           "holes": [{"at": [0, 0]}, {"at": [3, 3]}]})",
       "not winnable: a lock can never open: there are locked bolts and no key"},
      {"a key no plank passes",
       R"({"planks": [{"layer": 9, "holes": [[0, 0], [1.4, 0]]}], "bolts": [{"at": [0, 0], "locked": true}, {"at": [1.4, 0]}],
           "holes": [{"at": [0, 0]}, {"at": [1.4, 0]}, {"at": [3, 3]}], "keys": [{"at": [-4, 6]}]})",
       "not winnable: a lock can never open: no plank that can fall passes a key"},
      {"no free hole",
       R"({"planks": [{"layer": 9, "holes": [[0, 0], [1.4, 0]]}], "bolts": [{"at": [0, 0]}, {"at": [1.4, 0]}],
           "holes": [{"at": [0, 0]}, {"at": [1.4, 0]}]})",
       "not winnable: no bolt can move at the start: no free hole to put it in"},
      {"bolts with nowhere to go but their own plank", FixtureText("room_trap"),
       "not winnable: no plank can come down from the start: every bolt that moves has a plank still holding it"},
      // The first plank can come down, but then the second's three bolts have two places to go.
      {"a dead end later on",
       R"({"planks": [{"layer": 9, "holes": [[-2, 3]], "length": 1.5, "angle": 0},
                      {"layer": 10, "holes": [[0, 0], [1.4, 0], [2.8, 0]]}],
           "bolts": [{"at": [-2, 3]}, {"at": [0, 0]}, {"at": [1.4, 0]}, {"at": [2.8, 0]}],
           "holes": [{"at": [-2, 3]}, {"at": [0, 0]}, {"at": [1.4, 0]}, {"at": [2.8, 0]}, {"at": [3, 5]}]})",
       "not winnable: every way of moving the bolts leaves a plank on the board"},
  };
  for (const Case& c : cases) {
    const WinProof::Result proof = WinProof::Check(Parsed(c.json));
    EXPECT_EQ(WinProof::Line(proof), c.line) << c.what;
    EXPECT_TRUE(proof.taps.empty()) << c.what;
  }
}

TEST(WinProofTest, ASearchCutShortSaysSoInsteadOfAVerdict) {
  const WinProof::Result proof = WinProof::Check(Parsed(LevelText(64)), 3);
  EXPECT_EQ(proof.verdict, WinProof::Verdict::Undecided);
  EXPECT_EQ(WinProof::Line(proof), "not proven: too many positions to decide (more than 3)");
}

}  // namespace
