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

// A bolt moved into a plank's empty hole arrives by teleport, with no motion for contacts to work
// from, and the plank may be asleep when it lands.
class BoltArrivesInAHole : public PhysicsTest, public ::testing::WithParamInterface<bool> {
 protected:
  // A plank balanced level on a bolt in its middle hole; its right hole lies over the board spot
  // (1.5, 0), and the arriving bolt waits off the board.
  void SetUp() override {
    plank = Plank("Plank", {0, 0}, 3, {-1.5f, 0, 1.5f});
    body = plank->GetComponent<engine::Rigidbody2D>();
    body->SetSleepingAllowed(true);
    pivot = Bolt("Pivot", {0, 0});
    arriving = Bolt("Arriving", {6, 6});
  }

  float RightHoleOffset() const { return (WorldPoint(plank, {1.5f, 0}) - arriving->Position().xy()).Length(); }

  Node* plank = nullptr;
  engine::Rigidbody2D* body = nullptr;
  Node* pivot = nullptr;
  Node* arriving = nullptr;
};

TEST_P(BoltArrivesInAHole, ItHoldsThePlankWhereItWas) {
  const bool planksAsleep = GetParam();
  Steps(5);
  if (planksAsleep)
    for (int i = 0; i < 500 && body->IsAwake(); ++i) Steps(1);
  ASSERT_EQ(body->IsAwake(), !planksAsleep);

  const Vec2 before = plank->Position().xy();
  arriving->SetPosition({1.5f, 0, 0});
  float worstMove = 0;
  float worstTurn = 0;
  float worstOffset = 0;
  for (int i = 0; i < static_cast<int>(std::lround(5 / step)); ++i) {
    Steps(1);
    worstMove = std::max(worstMove, (plank->Position().xy() - before).Length());
    worstTurn = std::max(worstTurn, std::abs(plank->EulerAngles().z));
    worstOffset = std::max(worstOffset, RightHoleOffset());
  }
  EXPECT_LT(worstMove, 0.002f) << "the landing bolt did not shove the plank";
  EXPECT_LT(worstTurn, 0.1f);
  EXPECT_LT(worstOffset, 0.01f);

  // The plank balances on the pivot alone, so only without it does the new bolt show its grip:
  // the plank swings down on it rather than falling away.
  pivot->SetPosition({-8, -8, 0});
  Seconds(4);
  EXPECT_LT(RightHoleOffset(), 0.01f);
  EXPECT_NEAR(plank->Position().x, 1.5f, 0.1f);
  EXPECT_NEAR(plank->Position().y, -1.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(PlankStates, BoltArrivesInAHole, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PlankAsleep" : "PlankAwake"; });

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
