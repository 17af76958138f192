#include <gtest/gtest.h>

#include "physics_fixture.h"

using engine::Node;
using engine::Vec2;

namespace physics_test {
namespace {

constexpr float kSpeed = 0.05f;
constexpr float kTurn = 3.0f;

// A world is at rest when nothing in it moves, whether its bodies sleep or are kept awake.
class WorldAtRest : public PhysicsTest {};

TEST_F(WorldAtRest, AWorldOfFixedCollidersIsAtRest) {
  Bolt("Pivot", {0, 0});
  Steps(1);
  EXPECT_TRUE(world.AtRest(kSpeed, kTurn));
}

// A plank kept awake on one bolt swings, then hangs still; the world is at rest once it hangs,
// though the plank never sleeps.
TEST_F(WorldAtRest, ASwingingPlankIsNotAtRestUntilItHangsStill) {
  Node* plank = Plank("Plank", {0, 0}, 3, {-1.5f, 1.5f});
  Bolt("Pivot", {-1.5f, 0});
  Steps(5);
  EXPECT_FALSE(world.AtRest(kSpeed, kTurn)) << "it has begun to swing down";
  Seconds(10);
  EXPECT_TRUE(plank->GetComponent<engine::Rigidbody2D>()->IsAwake());
  EXPECT_TRUE(world.AtRest(kSpeed, kTurn));
  EXPECT_FALSE(world.AtRest(0, 0)) << "a body kept awake is never exactly still";
}

// A falling body moves until it is retired below its line, and a retired one counts as at rest.
TEST_F(WorldAtRest, AFallingBodyMovesUntilItIsRetired) {
  Node* plank = Plank("Plank", {0, 0}, 3, {-1.5f, 1.5f});
  plank->GetComponent<engine::Rigidbody2D>()->RetireBelow(-3);
  Steps(10);
  EXPECT_FALSE(world.AtRest(kSpeed, kTurn));
  Seconds(2);
  ASSERT_TRUE(plank->GetComponent<engine::Rigidbody2D>()->IsRetired());
  EXPECT_TRUE(world.AtRest(kSpeed, kTurn));
}

}  // namespace
}  // namespace physics_test
