#include "app/editor_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/editor_session.h"
#include "tests/support/test_engine.h"

namespace {

using testing_support::TestEngine;

std::string Write(const TestEngine& game, const std::string& name, const std::string& text) {
  const std::string path = (game.DataDir() / name).string();
  std::ofstream(path) << text;
  return path;
}

TEST(EditorFileTest, ALevelOnTheLatticeOpensAsItsBoard) {
  TestEngine game;
  const std::string path = Write(game, "board.json", R"({"planks": [{"layer": 10, "holes": [[-2.1, 0.8], [-0.7, 0.8]]}],
    "bolts": [{"at": [-2.1, 0.8]}], "holes": [{"at": [-2.1, 0.8]}, {"at": [3.5, 6.4]}]})");
  EditorSession session;
  std::string error;
  ASSERT_TRUE(EditorFile::Open(path, session, error)) << error;
  EXPECT_EQ(session.file, path);
  ASSERT_EQ(session.editor.Board().planks.size(), 1u);
  EXPECT_EQ(session.editor.Board().planks[0].layer, 10);
  EXPECT_EQ(session.editor.Board().holes.size(), 2u);
  EXPECT_FALSE(session.editor.CanUndo()) << "the opened board is where undo stops";
}

TEST(EditorFileTest, AMissingFileIsANewBoardThatSaveWillWriteThere) {
  TestEngine game;
  EditorSession session;
  std::string error;
  const std::string path = (game.DataDir() / "new.json").string();
  ASSERT_TRUE(EditorFile::Open(path, session, error)) << error;
  EXPECT_EQ(session.file, path);
  EXPECT_TRUE(session.editor.Board().planks.empty());
}

TEST(EditorFileTest, AFileThatIsNoLevelOrLiesOffTheLatticeIsRefusedNamingIt) {
  TestEngine game;
  struct Case {
    std::string name, text, error;
  };
  const Case cases[] = {
      {"broken.json", "{", ": not valid JSON"},
      {"foreign.json", R"({"planks": [], "bolts": [{"at": [0, 0]}], "holes": []})",
       ": bolts[0]: is not in a board hole"},
      {"off.json", R"({"planks": [], "bolts": [], "holes": [{"at": [0.1, 0.1]}]})",
       ": holes[0]: is not on the editor's lattice of board points"},
  };
  for (const Case& c : cases) {
    const std::string path = Write(game, c.name, c.text);
    EditorSession session;
    std::string error;
    EXPECT_FALSE(EditorFile::Open(path, session, error)) << c.name;
    EXPECT_EQ(error.rfind(path + c.error, 0), 0u) << error;
  }
}

}  // namespace
