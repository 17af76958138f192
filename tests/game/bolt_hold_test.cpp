// A bolt holds only the planks it passes through: a freed plank always falls, whatever bolt
// heads lie in its way, and a bolt put under an empty plank hole holds that plank at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/node.h"
#include "engine/physics/rigidbody2d.h"
#include "game/bar.h"
#include "game/bolt_hold.h"
#include "game/game_manager.h"
#include "tests/support/test_game.h"

namespace {

using engine::Node;
using engine::Vec2;
using testing_support::TestGame;

class BoltHoldTest : public ::testing::Test {
 protected:
  Bar* PlankBar(int index) const { return game.Gm().bars.at(index).Get(); }
  Node* Plank(int index) const { return PlankBar(index)->GetNode(); }
  // Picks the bolt at `from` up and puts it into the board hole at `to`.
  void MoveBolt(Vec2 from, Vec2 to) {
    game.TapWorld(from);
    game.TapWorld(to);
  }
  // Where fastening point `i` of plank `index` is now.
  Vec2 HoleOf(int index, int i) const { return Plank(index)->GetChild(1 + i)->Position().xy(); }

  TestGame game;
};

// A plank on two bolts along y = 3 and a lone bolt 1.8 below its left end, right in the way of
// the plank when it swings down on its left bolt.
constexpr const char* kSwingPastLevel = R"({
  "planks": [ { "layer": 9, "holes": [[0.0, 3.0], [2.0, 3.0]] } ],
  "bolts": [ { "at": [0.0, 3.0] }, { "at": [2.0, 3.0] }, { "at": [0.0, 1.2] } ],
  "holes": [ { "at": [0.0, 3.0] }, { "at": [2.0, 3.0] }, { "at": [0.0, 1.2] },
             { "at": [-3.0, 6.0] }, { "at": [3.0, 6.0] } ] })";

TEST_F(BoltHoldTest, ASwingingPlankSweepsPastAForeignBoltAndFallsWhenItsLastBoltGoes) {
  game.WriteLevel(60, kSwingPastLevel);
  game.StartLevel(60);
  MoveBolt({2, 3}, {3, 6});
  // It swings through the lone bolt's head and beyond, then settles hanging straight down, its
  // wood across that head. Caught on it, it would stop some 30 degrees short of hanging.
  float lowest = 0;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    game.Step();
    lowest = std::min(lowest, Plank(0)->EulerAngles().z);
  }
  EXPECT_LT(lowest, -100) << "it swings past hanging straight down";
  EXPECT_NEAR(Plank(0)->EulerAngles().z, -90, 3);
  EXPECT_LT((HoleOf(0, 0) - Vec2{0, 3}).Length(), 0.05f);
  EXPECT_TRUE(PlankBar(0)->screwed);

  MoveBolt({0, 3}, {-3, 6});
  game.Advance(4);
  EXPECT_FALSE(PlankBar(0)->screwed) << "lying across the lone bolt, it must still fall into the wall";
  EXPECT_TRUE(game.Gm().isGameFinished);
}

// A plank with three holes on bolts in its outer two, board holes under all three, and a spare
// bolt in a board hole of its own.
constexpr const char* kAlignedHoleLevel = R"({
  "planks": [ { "layer": 9, "holes": [[-2.0, 2.0], [0.0, 2.0], [2.0, 2.0]] } ],
  "bolts": [ { "at": [-2.0, 2.0] }, { "at": [2.0, 2.0] }, { "at": [-3.0, 6.0] } ],
  "holes": [ { "at": [-2.0, 2.0] }, { "at": [0.0, 2.0] }, { "at": [2.0, 2.0] },
             { "at": [-3.0, 6.0] }, { "at": [3.0, 6.0] } ] })";

// Right after the start, and once the plank, held still by two bolts, has fallen asleep.
class AlignedHoleTest : public BoltHoldTest, public ::testing::WithParamInterface<float> {};

constexpr float kTimeToFallAsleep = 3.0f;

TEST_P(AlignedHoleTest, ABoltMovedIntoAnAlignedEmptyHoleHoldsThatPlank) {
  const float settle = GetParam();
  game.WriteLevel(61, kAlignedHoleLevel);
  game.StartLevel(61);
  game.Advance(settle);
  const bool asleep = !Plank(0)->GetComponent<engine::Rigidbody2D>()->IsAwake();
  if (settle >= kTimeToFallAsleep) {
    ASSERT_TRUE(asleep) << "two bolts held it still long enough to sleep";
  }
  // The spare bolt, which held nothing, goes into the plank's empty middle hole.
  MoveBolt({-3, 6}, {0, 2});
  game.Advance(0.5f);
  MoveBolt({-2, 2}, {-3, 6});
  MoveBolt({2, 2}, {3, 6});
  game.Advance(4);
  // Left on the middle bolt alone, the plank swings on it and stays on the board.
  EXPECT_TRUE(PlankBar(0)->screwed) << (asleep ? "asleep" : "awake");
  EXPECT_LT((HoleOf(0, 1) - Vec2{0, 2}).Length(), 0.05f) << "the middle hole stays on its bolt";
}

INSTANTIATE_TEST_SUITE_P(AwakeOrAsleep, AlignedHoleTest, ::testing::Values(0.5f, kTimeToFallAsleep));

TEST_F(BoltHoldTest, EachBoltKnowsThePlanksItPassesThrough) {
  // Two planks on different layers share the bolt at (0, 0); the other bolts hold one each.
  game.WriteLevel(62, R"({
    "planks": [ { "layer": 9, "holes": [[-2.0, 0.0], [0.0, 0.0]] },
                { "layer": 10, "holes": [[0.0, 0.0], [0.0, 2.0]] } ],
    "bolts": [ { "at": [-2.0, 0.0] }, { "at": [0.0, 0.0] }, { "at": [0.0, 2.0] }, { "at": [3.0, 5.0] } ],
    "holes": [ { "at": [-2.0, 0.0] }, { "at": [0.0, 0.0] }, { "at": [0.0, 2.0] }, { "at": [3.0, 5.0] } ] })");
  game.StartLevel(62);
  struct Case {
    Vec2 bolt;
    bool holdsFirst;
    bool holdsSecond;
  };
  for (const Case& c :
       {Case{{-2, 0}, true, false}, Case{{0, 0}, true, true}, Case{{0, 2}, false, true}, Case{{3, 5}, false, false}}) {
    Node* bolt = nullptr;
    for (BoltHold* hold : Node::FindObjectsOfType<BoltHold>())
      if ((hold->GetNode()->Position().xy() - c.bolt).Length() < 0.01f) bolt = hold->GetNode();
    ASSERT_NE(bolt, nullptr) << c.bolt.x << ", " << c.bolt.y;
    BoltHold* hold = bolt->GetComponent<BoltHold>();
    EXPECT_EQ(hold->Holds(*Plank(0)), c.holdsFirst) << c.bolt.x << ", " << c.bolt.y;
    EXPECT_EQ(hold->Holds(*Plank(1)), c.holdsSecond) << c.bolt.x << ", " << c.bolt.y;
  }
}

}  // namespace
