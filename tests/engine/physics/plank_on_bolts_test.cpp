// A plank is held by the bolts in its holes through collision alone.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics2d.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Node;
using engine::Vec2;

// The fit holds at both fixed steps the game may run at.
class PlankOnBolts : public PhysicsTest, public ::testing::WithParamInterface<float> {
 protected:
  // A 4-long plank with end holes at x = ±2 on bolts at (±2, 2), and a wall trigger far below.
  void SetUp() override {
    UseFixedStep(GetParam());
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

TEST_P(PlankOnBolts, TwoBoltsHoldItLevelAndInPlace) {
  Seconds(3);
  EXPECT_LT(HoleOffset(-2, left), 0.01f);
  EXPECT_LT(HoleOffset(2, right), 0.01f);
  EXPECT_NEAR(plank->EulerAngles().z, 0, 0.5f);
  EXPECT_TRUE(plankEars->heard.empty());
}

TEST_P(PlankOnBolts, TwoBoltsKeepItStillForHalfAMinute) {
  // Measured from the very start: the fit holds the plank from its first step, with no settling
  // to wait out, and a slow creep would show as the worst offset growing over the run.
  const Vec2 start = plank->Position().xy();
  float worstDrift = 0;
  for (int i = 0; i < static_cast<int>(std::lround(30 / step)); ++i) {
    Steps(1);
    worstDrift = std::max(worstDrift, (plank->Position().xy() - start).Length());
  }
  EXPECT_LT(worstDrift, 0.002f);
  EXPECT_NEAR(plank->EulerAngles().z, 0, 0.1f);
}

TEST_P(PlankOnBolts, OneBoltLeftItSwingsDownAndStaysOnIt) {
  Steps(1);
  Node::Destroy(right);
  float worstOffset = 0;
  for (int i = 0; i < static_cast<int>(8 / step); ++i) {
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

TEST_P(PlankOnBolts, FreePlankFallsIntoTheWallAndBothSidesHearItOnce) {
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

INSTANTIATE_TEST_SUITE_P(FixedSteps, PlankOnBolts, ::testing::Values(1.0f / 50, 1.0f / 60),
                         [](const auto& info) { return info.param < 0.018f ? "Step60" : "Step50"; });

TEST_F(PhysicsTest, ACantileveredPlankStaysLevelSoItsEmptyHoleTestsFree) {
  // Bolts in the first two holes, the third hole sticking out over an empty board hole.
  Node* plank = Plank("Plank", {0, 0}, 3, {-1.5f, 0, 1.5f});
  Node* outer = Bolt("Outer", {-1.5f, 0});
  Node* middle = Bolt("Middle", {0, 0});
  Seconds(3);
  EXPECT_LT((WorldPoint(plank, {-1.5f, 0}) - outer->Position().xy()).Length(), 0.006f);
  EXPECT_LT((WorldPoint(plank, {0, 0}) - middle->Position().xy()).Length(), 0.006f);
  const int bars = 1 << kPlankLayer;
  EXPECT_EQ(engine::Physics2D::OverlapCircle({1.5f, 0}, 0.4f, bars), nullptr);
  EXPECT_NE(engine::Physics2D::OverlapCircle({1.5f, 0}, 0.5f, bars), nullptr) << "the wood is right round it";
}

}  // namespace
}  // namespace physics_test
