/*
 * Builds small scenes with the PhysicsTest fixture, advances them by seconds or single steps, and
 * checks what Rigidbody2D reports and where its node ends up. Motion by body type is a parameter
 * table, while mass, sleep, spin and fast movement each have their own scene. Settings are applied
 * before time advances, so the results include them from the first step.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/physics/physics2d.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Node;
using engine::Rigidbody2D;
using engine::Vec2;

struct MotionCase {
  std::string name;
  Rigidbody2D::BodyType type;
  float gravityScale;
  Vec2 velocity;
  Vec2 after;  // position after one second, from the origin
};

class BodyMotion : public PhysicsTest, public ::testing::WithParamInterface<MotionCase> {};

// The body starts at the origin, so its position after one second equals the distance travelled.
TEST_P(BodyMotion, FollowsItsTypeGravityAndVelocity) {
  const MotionCase& c = GetParam();
  Node* n = Box("Body", {0, 0}, {1, 1});
  auto* body = n->AddComponent<Rigidbody2D>();
  body->SetBodyType(c.type);
  body->SetGravityScale(c.gravityScale);
  body->SetLinearVelocity(c.velocity);
  Seconds(1);
  // Semi-implicit Euler over 50 steps lands slightly past the exact ½gt².
  EXPECT_NEAR(n->Position().x, c.after.x, 0.12f);
  // At full gravity, 50 steps of 0.02 s add up to 9.81 × 0.0004 × 1275 = 5.003, which is 0.098
  // beyond 4.905. A tolerance under 0.1 would fail.
  EXPECT_NEAR(n->Position().y, c.after.y, 0.12f);
}

INSTANTIATE_TEST_SUITE_P(
    Types, BodyMotion,
    ::testing::Values(MotionCase{"DynamicFalls", Rigidbody2D::BodyType::Dynamic, 1, {0, 0}, {0, -4.905f}},
                      MotionCase{"HalfGravity", Rigidbody2D::BodyType::Dynamic, 0.5f, {0, 0}, {0, -2.45f}},
                      MotionCase{"NoGravityCoasts", Rigidbody2D::BodyType::Dynamic, 0, {2, 1}, {2, 1}},
                      MotionCase{"KinematicIgnoresGravity", Rigidbody2D::BodyType::Kinematic, 1, {1, 0}, {1, 0}},
                      MotionCase{"StaticStays", Rigidbody2D::BodyType::Static, 1, {0, 0}, {0, 0}}),
    [](const auto& info) { return info.param.name; });

// An explicit mass must survive activation and later collider changes; 0 gives the choice back to
// the collider's area.
TEST_F(PhysicsTest, MassCanBeSetBeforeOrAfterTheBodyExists) {
  Node* n = Node::Create("Body");
  n->SetActive(false);
  auto* body = n->AddComponent<Rigidbody2D>();
  body->SetMass(3);
  n->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
  n->SetActive(true);
  // The 2 × 2 box would weigh 4 at unit density, so 3 shows that the value set while the node was
  // inactive won.
  EXPECT_FLOAT_EQ(body->Mass(), 3);
  body->SetMass(0);
  n->GetComponent<engine::BoxCollider2D>()->SetSize({2, 1});
  EXPECT_FLOAT_EQ(body->Mass(), 2) << "back to the area at unit density";
}

// The floor's top and the undersides of both boxes are at y = 0.5, so the boxes rest from the
// start.
TEST_F(PhysicsTest, ARestingBodySleepsOnlyWhenAllowed) {
  Box("Floor", {0, 0}, {10, 1});
  auto* sleeper = Box("Sleeper", {-2, 1}, {1, 1})->AddComponent<Rigidbody2D>();
  auto* insomniac = Box("Insomniac", {2, 1}, {1, 1})->AddComponent<Rigidbody2D>();
  insomniac->SetSleepingAllowed(false);
  Seconds(3);
  EXPECT_FALSE(sleeper->IsAwake());
  EXPECT_TRUE(insomniac->IsAwake());
  // No step runs between the call and the check: waking takes effect at once.
  sleeper->WakeUp();
  EXPECT_TRUE(sleeper->IsAwake());
}

TEST_F(PhysicsTest, AngularVelocityIsInDegreesPerSecond) {
  auto* body = Box("Spinner", {0, 0}, {1, 1})->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  body->SetAngularVelocity(90);
  Seconds(1);
  EXPECT_NEAR(body->Rotation(), 90, 0.5f);
  // The node's angle is checked as well as the body's, since the step has to copy the rotation
  // back to the node.
  EXPECT_NEAR(body->GetNode()->EulerAngles().z, 90, 0.5f);
  EXPECT_NEAR(body->AngularVelocity(), 90, 1e-3f);
}

// The wall spans x 4.95 to 5.05. Moving 4 units a step, the bolt would stand at 4 and then at 8,
// never overlapping the wall at the end of a step, so the hit must be found along the path.
TEST_F(PhysicsTest, AFastBodyDoesNotTunnelThroughAThinWall) {
  Box("Thin", {5, 0}, {0.1f, 4});
  Node* shot = Bolt("Shot", {0, 0});
  auto* body = shot->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  body->SetLinearVelocity({200, 0});  // 4 units a step
  Steps(5);
  EXPECT_LT(shot->Position().x, 5);
}

}  // namespace
}  // namespace physics_test
