#include "harness/tap_recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "harness/play_script.h"
#include "tests/support/test_game.h"

namespace {

using testing_support::TestGame;
using Kind = PlayScript::Command::Kind;

constexpr const char* kNextButton = "/Canvas/GameManager/WinPanel/NextButton";

// A player at a window, fed to the game as raw pointer events: each tap is held for some frames
// and followed by an idle stretch, neither of which a script tap has.
class Player {
 public:
  explicit Player(TestGame& game) : game_(game) {}

  void TapWorld(engine::Vec2 world, int hold, int idle) {
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    Tap(camera->WorldToScreenPoint({world.x, world.y, 0}), hold, idle);
  }
  void TapUi(const std::string& path, int hold, int idle) {
    engine::Node* node = engine::Node::Find(path);
    ASSERT_NE(node, nullptr) << path;
    Tap(node->GetComponent<engine::RectTransform>()->WorldRect().Center(), hold, idle);
  }

 private:
  void Tap(engine::Vec2 screen, int hold, int idle) {
    engine::Input::FeedMouseButton(true, screen);
    game_.Step(hold);
    engine::Input::FeedMouseButton(false, screen);
    game_.Step(idle);
  }
  TestGame& game_;
};

struct Recording {
  TapRecorder* recorder = nullptr;
  std::ostringstream* text = nullptr;

  void Attach(TestGame& game) {
    auto out = std::make_unique<std::ostringstream>();
    text = out.get();
    recorder = &game.Get().AddSystem<TapRecorder>(std::move(out), TestGame::kFrame, "boltfall --level 2 --script s");
  }
  PlayScript Finish() {
    recorder->Finish();
    std::string error;
    std::optional<PlayScript> script = PlayScript::Parse(text->str(), "recorded", error);
    EXPECT_TRUE(script) << error << "\n" << text->str();
    return script ? *script : PlayScript();
  }
};

TEST(TapRecorderTest, WritesBoardTapsWidgetClicksAndTheFramesBetween) {
  TestGame game;
  Recording recording;
  recording.Attach(game);
  game.StartLevel(2);
  game.Step(9);
  Player player(game);
  player.TapWorld({-2.0f, 3.0f}, 5, 3);
  player.TapUi("/Canvas/GameManager/GamePanel/Restart Button", 4, 6);
  const PlayScript script = recording.Finish();
  EXPECT_EQ(
      recording.text->str().rfind("# A recorded session. Replay it with:\n#   boltfall --level 2 --script s\n", 0), 0u);

  const std::vector<PlayScript::Command>& c = script.Commands();
  ASSERT_EQ(c.size(), 5u) << recording.text->str();
  const Kind kinds[] = {Kind::Wait, Kind::Tap, Kind::Wait, Kind::TapUi, Kind::Wait};
  for (size_t i = 0; i < c.size(); ++i) EXPECT_EQ(c[i].kind, kinds[i]) << i;
  // The first game frame is run before a script starts; the press comes 10 frames after it.
  EXPECT_NEAR(c[0].seconds / TestGame::kFrame, 9, 0.01);
  EXPECT_NEAR(c[1].point.x, -2.0f, 1e-3);
  EXPECT_NEAR(c[1].point.y, 3.0f, 1e-3);
  // The click comes with the release, 5 + 3 + 4 frames after the board press; the replay
  // presses in the frame before and has used two frames on the board tap.
  EXPECT_NEAR(c[2].seconds / TestGame::kFrame, 12 - 1 - 2, 0.01);
  EXPECT_EQ(c[3].path, "/Canvas/GameManager/GamePanel/Restart Button");
  EXPECT_NEAR(c[4].seconds / TestGame::kFrame, 6 - 1, 0.01);
}

TEST(TapRecorderTest, APressOnAWidgetReleasedElsewhereIsNoTap) {
  TestGame game;
  Recording recording;
  recording.Attach(game);
  game.StartLevel(2);
  engine::Node* button = engine::Node::Find("/Canvas/GameManager/GamePanel/Restart Button");
  ASSERT_NE(button, nullptr);
  engine::Input::FeedMouseButton(true, button->GetComponent<engine::RectTransform>()->WorldRect().Center());
  game.Step(3);
  engine::Input::FeedMouseButton(false, engine::Camera::Main()->WorldToScreenPoint({0, 0, 0}));
  game.Step(3);
  const PlayScript script = recording.Finish();
  for (const PlayScript::Command& command : script.Commands()) EXPECT_EQ(command.kind, Kind::Wait);
}

// A player's session, with the holds and pauses of real fingers, across a win and the move to
// the next level, replays with its recording to the very same end.
TEST(TapRecorderTest, ARecordedSessionReplaysToTheSameEnd) {
  std::string session;
  PlayScript recorded;
  {
    TestGame game;
    std::string error;
    const std::optional<PlayScript> proof =
        PlayScript::Parse(*engine::Resources::LoadText("Scripts/2.play"), "Scripts/2.play", error);
    ASSERT_TRUE(proof) << error;
    Recording recording;
    recording.Attach(game);
    game.StartLevel(2);
    Player player(game);
    int i = 0;
    for (const PlayScript::Command& command : proof->Commands()) {
      if (command.kind == Kind::Tap) player.TapWorld(command.point, 1 + i % 4, 3 + (i * 7) % 11);
      if (command.kind == Kind::Wait) game.Advance(command.seconds);
      // The proof waits for a still board; the recording keeps those frames as a wait.
      if (command.kind == Kind::Settle) PlayScript({command}).Run(TestGame::kFrame);
      ++i;
    }
    // The win screen's buttons come out once the interstitial's wait is over.
    game.Advance(8);
    ASSERT_EQ(PlayScript::Observe().state, "won");
    player.TapUi(kNextButton, 3, 40);
    session = PlayScript::Observe().Line();
    recorded = recording.Finish();
  }
  EXPECT_NE(session.find("level 3: running"), std::string::npos) << session;
  TestGame replay;
  replay.StartLevel(2);
  EXPECT_EQ(recorded.Run(TestGame::kFrame).Line(), session);
  EXPECT_EQ(replay.CountLogged("no active UI node"), 0);
}

}  // namespace
