#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "game/plank_tip.h"
#include "tests/support/test_game.h"

namespace {

using engine::Node;
using testing_support::TestGame;

// One upright plank on a bolt at each end, and a spare hole out of its way.
constexpr const char* kUpright = R"({
  "planks": [ { "layer": 9, "holes": [[0.0, -1.0], [0.0, 0.4], [0.0, 1.8]] } ],
  "bolts": [ { "at": [0.0, -1.0] }, { "at": [0.0, 1.8] } ],
  "holes": [ { "at": [0.0, -1.0] }, { "at": [0.0, 1.8] }, { "at": [3.0, 4.0] } ]
})";
constexpr engine::Vec2 kLowerBolt{0.0f, -1.0f};
constexpr engine::Vec2 kUpperBolt{0.0f, 1.8f};
constexpr engine::Vec2 kSpareHole{3.0f, 4.0f};

// Seen from the lower bolt: how far the plank leans from upright, anticlockwise positive.
float LeanDegrees() {
  const float z = Node::Find("/Level/Plank 0")->EulerAngles().z - 90.0f;
  return std::remainder(z, 360.0f);
}

// Starts level `level` on the fixture, moves the bolt at `taken` to the spare hole and answers
// the plank's lean half a second later.
float LeanHalfASecondAfterTaking(TestGame& game, int level, engine::Vec2 taken) {
  game.WriteLevel(level, kUpright);
  game.StartLevel(level);
  game.Advance(0.5f);  // settled on both bolts
  game.TapWorld(taken);
  game.TapWorld(kSpareHole);
  game.Advance(0.5f);
  return LeanDegrees();
}

// Left on its lower bolt alone, a plank stands in a balance the simulation keeps for seconds; it
// must tip at once, each plank the same way every time, and not every plank the same way.
TEST(PlankTipTest, APlankLeftStandingOnItsLowerBoltTipsWithinHalfASecond) {
  std::set<bool> directions;
  for (int level : {3, 4, 5, 6}) {
    SCOPED_TRACE("level " + std::to_string(level));
    TestGame game;
    GameData::Guide = true;
    const float lean = LeanHalfASecondAfterTaking(game, level, kUpperBolt);
    EXPECT_GT(std::fabs(lean), 3.0f);
    const bool anticlockwise = lean > 0;
    EXPECT_EQ(anticlockwise, PlankTip::TurnOf(level, 0) > 0);
    directions.insert(anticlockwise);

    game.Advance(3.0f);
    const engine::Vec3 centre = Node::Find("/Level/Plank 0")->Position();
    EXPECT_LT(centre.y, kLowerBolt.y) << "it has swung down to hang below its bolt";
  }
  EXPECT_EQ(directions.size(), 2u);
}

TEST(PlankTipTest, TheSameTapsTipThePlankTheSameWayToTheLastBit) {
  float first = 0;
  {
    TestGame game;
    GameData::Guide = true;
    first = LeanHalfASecondAfterTaking(game, 3, kUpperBolt);
  }
  TestGame game;
  GameData::Guide = true;
  EXPECT_EQ(LeanHalfASecondAfterTaking(game, 3, kUpperBolt), first);
}

// Hanging from its upper bolt the plank is already at rest where it should be: nothing nudges it.
TEST(PlankTipTest, APlankLeftHangingFromItsUpperBoltStaysStill) {
  TestGame game;
  GameData::Guide = true;
  EXPECT_NEAR(LeanHalfASecondAfterTaking(game, 3, kLowerBolt), 0.0f, 0.05f);
}

}  // namespace
