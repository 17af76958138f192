#include "app/level_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/node.h"
#include "game/bar.h"
#include "game/game_manager.h"
#include "tests/support/test_game.h"

namespace {

using testing_support::TestGame;

const char* kProposal = R"({ "name": "proposal",
  "planks": [ { "layer": 9, "holes": [[-1.5, 0.5], [1.5, 0.5]] }, { "layer": 10, "holes": [[0, -2]], "length": 2, "angle": 0 } ],
  "bolts": [ { "at": [-1.5, 0.5] }, { "at": [0, -2] } ],
  "holes": [ { "at": [-1.5, 0.5] }, { "at": [1.5, 0.5] }, { "at": [0, -2] } ] })";

// The stream is a temporary, so the file is flushed and closed before the path is returned.
std::string WriteFile(const TestGame& game, const std::string& name, const std::string& text) {
  const std::string path = (game.DataDir() / name).string();
  std::ofstream(path) << text;
  return path;
}

TEST(LevelFileTest, TheFileIsPlayedInPlaceOfTheLevelAndOnEveryReload) {
  TestGame game;
  std::string error;
  ASSERT_TRUE(LevelFile::Install(WriteFile(game, "proposal.json", kProposal), 5, error)) << error;
  // Install ran once, before the loop, so the second pass proves that the replacement outlives a
  // load.
  for (int load = 0; load < 2; ++load) {
    game.StartLevel(5);
    EXPECT_EQ(game.Gm().LevelNumber(), 5);
    ASSERT_EQ(game.Gm().bars.size(), 2u) << "load " << load;
    // Layer 9 belongs to the first plank of the proposal, so the bars keep the file's order.
    EXPECT_EQ(game.Gm().bars[0]->GetNode()->Layer(), 9);
  }
  game.StartLevel(6);
  EXPECT_NE(game.Gm().bars.size(), 2u) << "other levels are the shipped ones";
}

TEST(LevelFileTest, AFileThatCannotBePlayedIsRefusedWithTheReason) {
  TestGame game;
  std::filesystem::create_directories(game.DataDir() / "folder.json");
  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {(game.DataDir() / "missing.json").string(), "There is no file " + (game.DataDir() / "missing.json").string()},
      {(game.DataDir() / "folder.json").string(), (game.DataDir() / "folder.json").string() + " is not a file"},
      {WriteFile(game, "overflow.json", "1e407"), (game.DataDir() / "overflow.json").string() + ": not valid JSON"},
      {WriteFile(game, "long.json",
                 R"({"planks": [{"layer": 9, "holes": [[-873, 0], [873, 0]]}], "bolts": [], "holes": []})"),
       (game.DataDir() / "long.json").string() + ": planks[0].holes[0][0]: must be a finite number within ±50"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LevelFile::Install(c.path, 5, error)) << c.path;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
  }
}

}  // namespace
