// A plank is held by the bolts in its holes through collision alone.
#include <algorithm>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Node;
using engine::Vec2;

class PlankOnBolts : public PhysicsTest {
 protected:
  // A 4-long plank with end holes at x = ±2 on bolts at (±2, 2), and a wall trigger far below.
  void SetUp() override {
    plank = Plank("Plank", {0, 2}, 4, {-2, 2});
    left = Bolt("Left", {-2, 2});
    right = Bolt("Right", {2, 2});
    wall = Wall({0, -12});
    plankEars = plank->AddComponent<TriggerRecorder>();
    wallEars = wall->AddComponent<TriggerRecorder>();
  }

  float HoleOffset(float holeX, const Node* bolt) const {
    return (WorldPoint(plank, {holeX, 0}) - bolt->Position().xy()).Length();
  }

  Node* plank = nullptr;
  Node* left = nullptr;
  Node* right = nullptr;
  Node* wall = nullptr;
  TriggerRecorder* plankEars = nullptr;
  TriggerRecorder* wallEars = nullptr;
};

TEST_F(PlankOnBolts, TwoBoltsHoldItLevelAndInPlace) {
  Seconds(3);
  EXPECT_LT(HoleOffset(-2, left), 0.01f);
  EXPECT_LT(HoleOffset(2, right), 0.01f);
  EXPECT_NEAR(plank->EulerAngles().z, 0, 0.5f);
  EXPECT_TRUE(plankEars->heard.empty());
}

TEST_F(PlankOnBolts, OneBoltLeftItSwingsDownAndStaysOnIt) {
  Steps(1);
  Node::Destroy(right);
  float worstOffset = 0;
  for (int i = 0; i < 400; ++i) {
    Steps(1);
    worstOffset = std::max(worstOffset, HoleOffset(-2, left));
  }
  EXPECT_LT(worstOffset, 0.01f) << "the hole never leaves the bolt during the swing";
  // Hanging: the plank's middle is below the bolt, half its length away.
  const Vec2 middle = plank->Position().xy();
  EXPECT_NEAR(middle.x, -2, 0.1f);
  EXPECT_NEAR(middle.y, 0, 0.05f);
  EXPECT_NEAR(plank->EulerAngles().z, -90, 3);
  EXPECT_TRUE(wallEars->heard.empty());
}

TEST_F(PlankOnBolts, FreePlankFallsIntoTheWallAndBothSidesHearItOnce) {
  Steps(1);
  Node::Destroy(left);
  Node::Destroy(right);
  Seconds(3);
  EXPECT_LT(plank->Position().y, -10);
  ASSERT_EQ(plankEars->heard.size(), 1u) << "many pieces touch the wall, but it is one collider";
  EXPECT_EQ(plankEars->heard[0].node, "Wall");
  EXPECT_EQ(plankEars->heard[0].tag, "Wall");
  ASSERT_EQ(wallEars->heard.size(), 1u);
  EXPECT_EQ(wallEars->heard[0].node, "Plank");
  EXPECT_EQ(wallEars->heard[0].tag, "Plank");
}

}  // namespace
}  // namespace physics_test
