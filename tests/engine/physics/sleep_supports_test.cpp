#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "physics_fixture.h"

using engine::Node;
using engine::Vec2;

namespace physics_test {
namespace {

// Planks that may sleep only while two static bodies hold them.
class SupportsToSleep : public PhysicsTest {
 protected:
  engine::Rigidbody2D* PlankOn(std::vector<float> holes, Vec2 centre = {0, 0}) {
    Node* plank = Plank("Plank", centre, 3, std::move(holes));
    auto* body = plank->GetComponent<engine::Rigidbody2D>();
    body->SetSleepingAllowed(true);
    body->SetSupportsToSleep(2);
    return body;
  }
};

TEST_F(SupportsToSleep, APlankOnTwoBoltsSleepsAndOnOneStaysAwake) {
  engine::Rigidbody2D* held = PlankOn({-1.5f, 1.5f});
  Bolt("Left", {-1.5f, 0});
  Bolt("Right", {1.5f, 0});
  // Off level on a single end bolt: it swings down and would doze off before it hung straight.
  engine::Rigidbody2D* swinging = PlankOn({-1.5f, 1.5f}, {0, 6});
  Bolt("Pivot", {-1.5f, 6});
  Seconds(4);
  EXPECT_FALSE(held->IsAwake()) << "two bolts hold it still";
  EXPECT_TRUE(swinging->IsAwake()) << "one bolt lets it pivot";
  EXPECT_NEAR(swinging->GetNode()->EulerAngles().z, -90.0f, 5.0f) << "it swung towards hanging straight";
}

// A bolt taken away from a sleeping plank wakes it, and with one bolt left it may not sleep again
// until it hangs at rest.
TEST_F(SupportsToSleep, LosingASupportWakesThePlankForGood) {
  engine::Rigidbody2D* plank = PlankOn({-1.5f, 1.5f});
  Bolt("Left", {-1.5f, 0});
  Node* right = Bolt("Right", {1.5f, 0});
  Seconds(3);
  ASSERT_FALSE(plank->IsAwake());
  right->SetPosition({8, 8, 0});
  Seconds(0.1f);
  EXPECT_TRUE(plank->IsAwake());
  Seconds(6);
  EXPECT_TRUE(plank->IsAwake());
  EXPECT_NEAR(plank->GetNode()->EulerAngles().z, -90.0f, 5.0f) << "it swung down below its bolt";
}

}  // namespace
}  // namespace physics_test
