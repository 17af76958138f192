#include "game/plank_holds.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "game/bar.h"
#include "game/bolt_hold.h"
#include "game/game_manager.h"
#include "tests/support/test_game.h"

// Whether any plank is still held decides whether the countdown runs on; it is kept from frame to
// frame and worked out again only when a hold or a plank changed. These tests change the board in
// every way the answer depends on and hold the kept answer to the one asked afresh.
namespace {

using engine::Node;
using engine::Vec2;
using testing_support::TestGame;

constexpr int kLevel = 3;

// Plank 0 on two bolts; plank 1 on one, its other hole empty over board hole 4.
const char* kBoard = R"({
  "planks": [ { "layer": 9, "holes": [[-1.5, 2.0], [1.5, 2.0]] },
              { "layer": 10, "holes": [[-1.5, -3.0], [1.5, -3.0]] } ],
  "bolts": [ { "at": [-1.5, 2.0] }, { "at": [1.5, 2.0] }, { "at": [-1.5, -3.0] } ],
  "holes": [ { "at": [-1.5, 2.0] }, { "at": [1.5, 2.0] }, { "at": [-1.5, -3.0] },
             { "at": [-3.0, 6.0] }, { "at": [1.5, -3.0] }, { "at": [3.0, 6.0] } ]
})";

class PlankHoldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData::Guide = true;
    game.MarkDailyRewardClaimed();
    game.WriteLevel(kLevel, kBoard);
    game.StartLevel(kLevel);
    game.Advance(0.5f);
    for (BoltHold* hold : Node::FindObjectsOfType<BoltHold>()) holds.emplace_back(hold);
  }
  // Asked afresh: a plank still on the board that some bolt passes through.
  bool HeldNow() const {
    for (const engine::Ref<Bar>& bar : game.Gm().bars) {
      if (!bar || !bar->screwed) continue;
      for (const engine::Ref<BoltHold>& hold : holds)
        if (hold && hold->Holds(*bar->GetNode())) return true;
    }
    return false;
  }
  bool Kept() { return kept.AnyHeld(game.Gm().bars, holds); }
  void MoveBolt(Vec2 from, Vec2 to) {
    game.TapWorld(from);
    game.TapWorld(to);
  }

  TestGame game;
  std::vector<engine::Ref<BoltHold>> holds;
  PlankHolds kept;
};

TEST_F(PlankHoldsTest, IsWorkedOutOnceWhileNothingChanges) {
  EXPECT_TRUE(Kept());
  for (int frame = 0; frame < 30; ++frame) {
    game.Step();
    EXPECT_TRUE(Kept());
  }
  EXPECT_EQ(kept.Evaluations(), 1);
}

TEST_F(PlankHoldsTest, FollowsEveryChangeOfTheHoldsAndThePlanks) {
  struct Step {
    const char* what;
    std::function<void()> change;
    bool held;
  };
  Bar* plank0 = game.Gm().bars.at(0).Get();
  const std::vector<Step> steps = {
      {"a bolt of plank 0 moves away: its other bolt still holds it",
       [&] {
         MoveBolt({-1.5f, 2.0f}, {-3.0f, 6.0f});
       },
       true},
      {"plank 0 reaches the wall", [&] { plank0->screwed = false; }, true},
      {"plank 1's bolt goes, as the bomb takes it", [&] { Node::Destroy(Node::Find("/Level/Bolt 2")); }, false},
      {"plank 0 back on the board, still on its right bolt", [&] { plank0->screwed = true; }, true},
      {"its right bolt moves to an empty hole under nothing",
       [&] {
         MoveBolt({1.5f, 2.0f}, {3.0f, 6.0f});
       },
       false},
  };
  ASSERT_TRUE(Kept());
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const int before = kept.Evaluations();
    s.change();
    game.Step();
    ASSERT_EQ(HeldNow(), s.held) << "the board is not what the step means";
    EXPECT_EQ(Kept(), s.held);
    EXPECT_EQ(Kept(), s.held);
    EXPECT_EQ(kept.Evaluations(), before + 1) << "worked out again once for the change";
  }
}

}  // namespace
