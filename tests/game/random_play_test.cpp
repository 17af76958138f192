// Random taps on the board and on whatever buttons are showing, for minutes of play: the game
// must never crash, log an error, or end up paused with no screen open and no tool armed.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/game_manager.h"
#include "platform/sdk_util.h"
#include "tests/support/test_game.h"

namespace {

using testing_support::TestGame;

struct RandomRun {
  unsigned seed;
  int level;
  bool grantVideos;
};

class RandomPlayTest : public ::testing::TestWithParam<RandomRun> {};

std::vector<engine::Button*> ButtonsShowing() {
  std::vector<engine::Button*> showing;
  for (engine::Button* b : engine::Node::FindObjectsOfType<engine::Button>())
    if (b->GetNode()->ActiveInHierarchy() && b->interactable) showing.push_back(b);
  return showing;
}

bool AnyScreenOpen(GameManager& gm) {
  engine::Node* node = gm.GetNode();
  for (int i = 1; i < node->ChildCount(); ++i)
    if (node->GetChild(i)->ActiveSelf()) return true;
  return false;
}

TEST_P(RandomPlayTest, NeverBreaksTheGame) {
  const RandomRun run = GetParam();
  TestGame game;
  GameData::Guide = true;
  GameData::CoinCount = 5000;  // enough to buy tools now and then
  SDKUtil::SetGrantVideos(run.grantVideos);
  game.StartLevel(run.level);
  std::mt19937 random(run.seed);
  std::uniform_real_distribution<float> x(-4.5f, 4.5f), y(-6.0f, 7.0f), unit(0, 1);
  constexpr int kActions = 1200;  // one every 10 frames: 200 s of play
  for (int i = 0; i < kActions; ++i) {
    const std::vector<engine::Button*> buttons = ButtonsShowing();
    if (!buttons.empty() && unit(random) < 0.3f) {
      engine::Button* b = buttons[random() % buttons.size()];
      engine::Input::ScriptTap(b->GetNode()->GetComponent<engine::RectTransform>()->WorldRect().Center());
    } else if (GameManager::instance) {
      game.TapWorld({x(random), y(random)});
    }
    game.Step(10);
  }
  EXPECT_FALSE(game.EventsNamed("Level_Start").empty());
  for (const std::string& line : game.LogLines()) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
  ASSERT_TRUE(GameManager::instance) << "a game scene is still there";
  GameManager& gm = game.Gm();
  if (engine::Time::TimeScale() == 0) {
    const bool toolArmed = gm.ToolState() != GameManager::GameToolState::None;
    EXPECT_TRUE(AnyScreenOpen(gm) || gm.isGameFinished || toolArmed) << "paused with nothing to unpause it";
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest,
                         ::testing::Values(RandomRun{1, 3, false}, RandomRun{2, 7, true}, RandomRun{3, 10, false},
                                           RandomRun{4, 10, true}, RandomRun{5, 5, true}, RandomRun{6, 9, false}),
                         [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

}  // namespace
