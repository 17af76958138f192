#include "game/level_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "game/level_template.h"

namespace {

using Cell = EditorBoard::Cell;

// Two planks crossing on different layers, their bolts, a spare hole, a lock with its key and
// a reward hole, made by the editor's actions alone.
LevelEditor SmallBoard() {
  LevelEditor editor;
  EXPECT_TRUE(editor.AddPlank({1, 6}, 9).done);
  EXPECT_TRUE(editor.ResizePlank(0, 3).done);
  EXPECT_TRUE(editor.ToggleBolt({1, 6}).done);
  EXPECT_TRUE(editor.ToggleBolt({3, 6}).done);
  EXPECT_TRUE(editor.AddPlank({2, 3}, 10).done);
  EXPECT_TRUE(editor.RotatePlank(1, 2).done);  // up to the right, one step a lattice diagonal
  EXPECT_TRUE(editor.ToggleBolt({2, 3}).done);
  EXPECT_TRUE(editor.ToggleLock({2, 3}).done);
  EXPECT_TRUE(editor.ToggleHole({5, 8}).done);
  EXPECT_TRUE(editor.ToggleReward({0, 8}).done);
  EXPECT_TRUE(editor.ToggleKey({2, -1}).done);
  return editor;
}

const char* kSmallBoard = R"({
  "name": "",
  "planks": [
    { "layer": 9, "order": 0, "holes": [[-2.1, 3.6], [-0.7, 3.6], [0.7, 3.6]] },
    { "layer": 10, "order": 1, "holes": [[-0.7, -0.6], [0.7, 0.8]] }
  ],
  "bolts": [
    { "at": [-2.1, 3.6] },
    { "at": [0.7, 3.6] },
    { "at": [-0.7, -0.6], "locked": true }
  ],
  "holes": [
    { "at": [-2.1, 3.6] },
    { "at": [0.7, 3.6] },
    { "at": [-0.7, -0.6] },
    { "at": [3.5, 6.4] },
    { "at": [-3.5, 6.4], "reward": true }
  ],
  "keys": [
    { "at": [-0.7, -6.2] }
  ]
}
)";

TEST(LevelEditorTest, ActionsMakeExactlyTheLevelFile) {
  const LevelEditor editor = SmallBoard();
  EXPECT_EQ(editor.Json(), kSmallBoard);
  std::string error;
  EXPECT_TRUE(LevelTemplate::Parse(editor.Json(), "made", error)) << error;
}

TEST(LevelEditorTest, EveryActionUndoesToTheBoardBeforeItAndRedoesToTheBoardAfter) {
  LevelEditor editor = SmallBoard();
  std::vector<std::string> seen{editor.Json()};
  while (editor.Undo()) seen.push_back(editor.Json());
  EXPECT_EQ(seen.size(), 12u) << "one step back for each of the eleven actions";
  EXPECT_EQ(editor.Board(), EditorBoard{});
  for (size_t i = seen.size() - 1; i-- > 0;) {
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(editor.Json(), seen[i]);
  }
  EXPECT_FALSE(editor.Redo());
  EXPECT_EQ(editor.Json(), kSmallBoard);
}

TEST(LevelEditorTest, ANewActionAfterUndoDropsWhatCouldBeRedone) {
  LevelEditor editor = SmallBoard();
  ASSERT_TRUE(editor.Undo());
  ASSERT_TRUE(editor.ToggleKey({3, -1}).done);
  EXPECT_FALSE(editor.CanRedo());
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(editor.Board().keys.size(), 0u);
}

TEST(LevelEditorTest, AnActionTheLoaderWouldRefuseIsNotDoneAndSaysWhereAndWhy) {
  using Action = std::function<LevelEditor::Outcome(LevelEditor&)>;
  const Action nothing = [](LevelEditor&) { return LevelEditor::Outcome{true, "", std::nullopt}; };
  const engine::Vec2 stackCentre = (EditorBoard::Point({0, 0}) + EditorBoard::Point({1, 0})) * 0.5f;
  struct Case {
    const char* what;
    Action prepare, action;
    std::string error;
    std::optional<engine::Vec2> at;  // where the error is shown
  };
  const Case cases[] = {
      {"a plank turned onto a shallow slope over a bolt",
       [](LevelEditor& e) {
         return e.ToggleBolt({3, 3});
       },
       [](LevelEditor& e) { return e.RotatePlank(1, -1); },
       "bolts[3]: lies under the wood of planks[1] but not in one of its holes", EditorBoard::Point({3, 3})},
      {"a bolt put under the wood of a shallow slope", [](LevelEditor& e) { return e.RotatePlank(1, -1); },
       [](LevelEditor& e) {
         return e.ToggleBolt({3, 3});
       },
       "bolts[3]: lies under the wood of planks[1] but not in one of its holes", EditorBoard::Point({3, 3})},
      {"a fifth plank on one place",
       [](LevelEditor& e) {
         for (int layer = 11; layer <= 14; ++layer)
           if (!e.AddPlank({0, 0}, layer).done) return LevelEditor::Outcome{};
         return LevelEditor::Outcome{true, "", std::nullopt};
       },
       [](LevelEditor& e) {
         return e.AddPlank({0, 0}, 15);
       },
       "planks[2].holes[0]: is shared by 5 planks; at most 4 may fasten in one place", stackCentre},
      {"a plank moved off the board", nothing,
       [](LevelEditor& e) {
         return e.MovePlank(0, {5, 2});
       },
       "planks[0]: reaches off the board", EditorBoard::Point({6, 2})},
      {"a lock where there is nothing", nothing,
       [](LevelEditor& e) {
         return e.ToggleLock({4, 0});
       },
       "a lock goes on a bolt or a board hole; there is none here", std::nullopt},
      {"a reward hole with a bolt in it", nothing,
       [](LevelEditor& e) {
         return e.ToggleReward({1, 6});
       },
       "a reward hole starts empty; take the bolt out first", std::nullopt},
      {"a plank of seven holes", nothing, [](LevelEditor& e) { return e.ResizePlank(0, 7); },
       "a plank has 1 to 6 holes", std::nullopt},
      {"layer 16", nothing, [](LevelEditor& e) { return e.SetLayer(0, 16); }, "a layer is from 9 to 15", std::nullopt},
  };
  for (const Case& c : cases) {
    LevelEditor editor = SmallBoard();
    ASSERT_TRUE(c.prepare(editor).done) << c.what;
    const std::string before = editor.Json();
    const LevelEditor::Outcome outcome = c.action(editor);
    EXPECT_FALSE(outcome.done) << c.what;
    EXPECT_EQ(outcome.error, c.error) << c.what;
    EXPECT_EQ(outcome.where.has_value(), c.at.has_value()) << c.what;
    if (c.at && outcome.where) {
      EXPECT_LT((*outcome.where - *c.at).Length(), 0.01f) << c.what;
    }
    EXPECT_EQ(editor.Json(), before) << c.what << ": the board stays as it was";
    ASSERT_TRUE(editor.Undo());
    EXPECT_NE(editor.Json(), before) << c.what << ": a refused action is no step to undo";
  }
}

TEST(LevelEditorTest, AHoleTakenAwayTakesItsBoltAndAPlankItsPlace) {
  LevelEditor editor = SmallBoard();
  ASSERT_TRUE(editor.ToggleHole({1, 6}).done);
  EXPECT_EQ(editor.Board().bolts.size(), 2u);
  ASSERT_TRUE(editor.DeletePlank(0).done);
  EXPECT_EQ(editor.PlankAt({3, 6}), -1);
  EXPECT_EQ(editor.PlankAt({3, 4}), 0) << "the other plank is now the first";
}

TEST(LevelEditorTest, AChangedLayerTakesItsShade) {
  LevelEditor editor = SmallBoard();
  ASSERT_TRUE(editor.SetLayer(0, 12).done);
  std::string error;
  const std::optional<LevelTemplate> level = LevelTemplate::Parse(editor.Json(), "made", error);
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(level->planks[0].layer, 12);
  EXPECT_EQ(level->planks[0].color, LevelTemplate::DefaultColor(12));
}

TEST(LevelEditorTest, AOneHolePlankHangsAlongItsSlope) {
  LevelEditor editor;
  ASSERT_TRUE(editor.AddPlank({2, 7}, 9).done);
  ASSERT_TRUE(editor.ResizePlank(0, 1).done);
  ASSERT_TRUE(editor.RotatePlank(0, -4).done);  // straight down
  std::string error;
  const std::optional<LevelTemplate> level = LevelTemplate::Parse(editor.Json(), "made", error);
  ASSERT_TRUE(level) << error;
  EXPECT_NEAR(level->planks[0].end.x, EditorBoard::Point({2, 5}).x, 1e-4);
  EXPECT_NEAR(level->planks[0].end.y, EditorBoard::Point({2, 5}).y, 1e-4);
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The generated levels lie on the editor's lattice: each opens in the editor and writes back a
// level the loader reads as the same board.
TEST(LevelEditorTest, AGeneratedLevelOpensOnTheLatticeAndWritesBackTheSameBoard) {
  for (int n : {11, 37, 64, 119}) {
    const std::string path = std::string(BOLTFALL_TESTS_DIR "/../content/Levels/") + std::to_string(n) + ".json";
    std::string error;
    const std::optional<LevelTemplate> level = LevelTemplate::Parse(ReadAll(path), path, error);
    ASSERT_TRUE(level) << error;
    const std::optional<EditorBoard> board = EditorBoard::FromLevel(*level, error);
    ASSERT_TRUE(board) << n << ": " << error;
    const std::optional<LevelTemplate> back = LevelTemplate::Parse(board->ToJson(), "back", error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->planks.size(), level->planks.size());
    for (size_t i = 0; i < back->planks.size(); ++i) {
      EXPECT_LT((back->planks[i].end - level->planks[i].end).Length(), 0.01f) << n << " plank " << i;
      EXPECT_EQ(back->planks[i].color, level->planks[i].color) << n << " plank " << i;
    }
    EXPECT_EQ(back->bolts.size(), level->bolts.size());
    EXPECT_EQ(back->holes.size(), level->holes.size());
    EXPECT_EQ(back->keys.size(), level->keys.size());
  }
}

TEST(LevelEditorTest, ALevelOffTheLatticeIsNotOpenedAndSaysWhichPiece) {
  std::string error;
  const std::optional<LevelTemplate> level = LevelTemplate::Parse(
      R"({"planks": [{"layer": 9, "holes": [[-2.1, 0.8], [-0.7, 0.8]]}], "bolts": [], "holes": [{"at": [0.1, 0.1]}]})",
      "l", error);
  ASSERT_TRUE(level) << error;
  EXPECT_FALSE(EditorBoard::FromLevel(*level, error));
  EXPECT_EQ(error, "holes[0]: is not on the editor's lattice of board points");
}

}  // namespace
