#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "game/editor_session.h"
#include "game/game_manager.h"
#include "game/level_link.h"
#include "game/level_template.h"
#include "game/win_proof.h"
#include "harness/play_script.h"
#include "screens/editor_panel.h"
#include "screens/trial_return.h"
#include "tests/support/test_game.h"

namespace {

using testing_support::TestGame;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::string kFixtures = BOLTFALL_TESTS_DIR "/fixtures/editor/";

PlayScript Script(const std::string& text) {
  std::string error;
  std::optional<PlayScript> script = PlayScript::Parse(text, "script", error);
  EXPECT_TRUE(script) << error;
  return script.value_or(PlayScript{});
}

EditorPanel& Panel() {
  auto* panel = engine::Node::FindObjectOfType<EditorPanel>();
  if (!panel) throw std::runtime_error("no editor on screen");
  return *panel;
}

// The message as one line, however the strip wraps it.
std::string Message() {
  std::string text = engine::Node::Find("/Canvas/Message")->GetComponent<engine::Text>()->text;
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

// The editor opened as the settings screen opens it, and the board made by the committed taps.
void MakeBoardByTaps(TestGame& game) {
  game.Get().LoadSceneNow(EditorSession::kScene);
  game.Step();
  Script(ReadAll(kFixtures + "made_by_taps.play")).Run(TestGame::kFrame);
}

TEST(EditorSceneTest, TapsAloneMakeExactlyTheLevelFile) {
  TestGame game;
  MakeBoardByTaps(game);
  EXPECT_EQ(EditorSession::Current().editor.Json(), ReadAll(kFixtures + "made_by_taps.json"));
  EXPECT_EQ(game.CountLogged("no active UI node"), 0);
}

TEST(EditorSceneTest, TheBoardMadeByTapsIsWinnableAndItsLinkIsWonInTheGame) {
  TestGame game;
  MakeBoardByTaps(game);
  game.TapUi("/Canvas/Check Button");
  EXPECT_EQ(Message(), "winnable in 4 moves");
  std::string error;
  const std::optional<std::string> link = LevelLink::Encode(EditorSession::Current().editor.Json(), error);
  ASSERT_TRUE(link) << error;
  const std::optional<std::string> json = LevelLink::DecodeJson(*link, error);
  ASSERT_TRUE(json) << error;
  const std::optional<LevelTemplate> level = LevelTemplate::Parse(*json, "link", error);
  ASSERT_TRUE(level) << error;
  const WinProof::Result proof = WinProof::Check(*level);
  game.WriteLevel(50, *json);
  game.StartLevel(50);
  const PlayScript::Summary summary = Script(WinProof::Script(proof)).Run(TestGame::kFrame);
  EXPECT_EQ(summary.state, "won") << summary.Line();
}

TEST(EditorSceneTest, ATrialPlaysTheBoardOnItsOwnStoreAndComesBack) {
  TestGame game;
  GameData::CoinCount = 123;
  GameData::CurrLevent = 37;
  MakeBoardByTaps(game);
  const std::string board = EditorSession::Current().editor.Json();
  game.ClearEvents();
  game.TapUi("/Canvas/Test Button");
  game.Step();
  ASSERT_NE(GameManager::instance.Get(), nullptr);
  EXPECT_EQ(game.Gm().bars.size(), 2u) << "the board, not the shipped level";
  ASSERT_TRUE(EditorSession::Current().InTrial());
  std::string error;
  const WinProof::Result proof = WinProof::Check(*LevelTemplate::Parse(board, "board", error));
  const PlayScript::Summary summary = Script(WinProof::Script(proof)).Run(TestGame::kFrame);
  EXPECT_EQ(summary.state, "won") << summary.Line();
  EXPECT_EQ(game.Events().size(), 0u) << "a trial sends no statistics";
  // The editor comes back on its own once the end has been seen.
  game.Advance(TrialReturn::kShowEnd + 1);
  EXPECT_FALSE(EditorSession::Current().InTrial());
  EXPECT_NE(engine::Node::FindObjectOfType<EditorPanel>(), nullptr);
  EXPECT_EQ(Message(), "Trial won: the board can be played through");
  EXPECT_EQ(EditorSession::Current().editor.Json(), board);
  EXPECT_EQ(GameData::CoinCount, 123) << "the trial's win paid nothing into the player's store";
  EXPECT_EQ(GameData::CurrLevent, 37);
  game.StartLevel(37);
  EXPECT_NE(game.Gm().bars.size(), 2u) << "the trial's slot holds its shipped level again";
}

TEST(EditorSceneTest, TheBackButtonEndsATrialAtAnyTime) {
  TestGame game;
  MakeBoardByTaps(game);
  game.TapUi("/Canvas/Test Button");
  game.Step();
  game.TapUi("/TopCanvas/Back To Editor");
  game.Step();
  EXPECT_FALSE(EditorSession::Current().InTrial());
  EXPECT_EQ(Message(), "Back from the trial");
}

TEST(EditorSceneTest, TheEditorReachedFromATrialsSettingsEndsTheTrial) {
  TestGame game;
  GameData::CoinCount = 55;
  MakeBoardByTaps(game);
  game.TapUi("/Canvas/Test Button");
  game.Step();
  GameData::CoinCount = 9999;  // what the trial's store holds now
  game.Gm().ShowSettingsPanel();
  game.Step(30);
  game.TapUi("/Canvas/GameManager/SettingPanel/Container/Editor");
  game.Step();
  EXPECT_FALSE(EditorSession::Current().InTrial());
  EXPECT_EQ(GameData::CoinCount, 55);
  EXPECT_EQ(Message(), "Back from the trial");
}

TEST(EditorSceneTest, TheSettingsScreenOpensTheEditor) {
  TestGame game;
  game.StartLevel(3);
  game.Gm().ShowSettingsPanel();
  game.Step(30);
  game.TapUi("/Canvas/GameManager/SettingPanel/Container/Editor");
  game.Step();
  EXPECT_EQ(game.Get().ActiveSceneIndex(), EditorSession::kScene);
  EXPECT_NE(engine::Node::FindObjectOfType<EditorPanel>(), nullptr);
}

TEST(EditorSceneTest, ARefusedTapSaysWhyBesideThePieceAndUndoTakesBackTheLastAction) {
  TestGame game;
  MakeBoardByTaps(game);
  // Turned one slope on, the lower plank's wood would lie over its own upper bolt: refused, and
  // marked where that bolt is.
  game.TapUi("/Canvas/Plank Tool");
  game.TapWorld({0.7f, -2.0f});
  EXPECT_EQ(Panel().Selected(), 1);
  game.TapUi("/Canvas/PlankTools/Turn Button");
  EXPECT_EQ(Message(), "bolts[3]: lies under the wood of planks[1] but not in one of its holes");
  engine::Node* mark = engine::Node::Find("/ErrorMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->ActiveSelf());
  EXPECT_NEAR(mark->Position().x, 2.1f, 1e-4);
  EXPECT_NEAR(mark->Position().y, -0.6f, 1e-4);
  EXPECT_EQ(EditorSession::Current().editor.Json(), ReadAll(kFixtures + "made_by_taps.json"));
  game.TapUi("/Canvas/Undo Button");
  EXPECT_EQ(EditorSession::Current().editor.Board().holes.back().reward, false)
      << "the reward hole was the last action";
  EXPECT_EQ(EditorSession::Current().editor.Board().holes.size(), 6u);
  game.TapUi("/Canvas/Redo Button");
  EXPECT_EQ(EditorSession::Current().editor.Json(), ReadAll(kFixtures + "made_by_taps.json"));
}

TEST(EditorSceneTest, ABoardThatCannotBeWonIsNotShared) {
  TestGame game;
  game.Get().LoadSceneNow(EditorSession::kScene);
  game.Step();
  game.TapWorld({-2.1f, 3.6f});
  game.TapUi("/Canvas/Share Button");
  EXPECT_EQ(Message().rfind("Not shared: not winnable: ", 0), 0u) << Message();
}

TEST(EditorSceneTest, SaveWritesTheLevelFileWhereTheEditorWasOpened) {
  TestGame game;
  EditorSession::Current().file = (game.DataDir() / "made" / "board.json").string();
  MakeBoardByTaps(game);
  game.TapUi("/Canvas/Save Button");
  EXPECT_EQ(ReadAll(game.DataDir() / "made" / "board.json"), ReadAll(kFixtures + "made_by_taps.json"));
  EXPECT_FALSE(std::filesystem::exists(game.DataDir() / "made" / "board.json.partial"));
}

}  // namespace
