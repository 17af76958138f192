// Collider settings changed while in the world take effect on the shapes and contacts there.
#include "engine/physics/physics2d.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Node;
using engine::Physics2D;
using engine::Rigidbody2D;

TEST_F(PhysicsTest, OffsetAndScaleAreInTheNodesOwnFrame) {
  Node* n = Node::Create("Turned");
  n->SetEulerAngles({0, 0, 90});
  auto* box = n->AddComponent<engine::BoxCollider2D>();
  // The quarter turn carries the offset (2, 0) to (0, 2). Doubling the scale later moves the
  // centre to (0, 4), so the point at 4.8 lies inside and the one at 2 outside.
  box->SetOffset({2, 0});
  EXPECT_NE(Physics2D::OverlapCircle({0, 2}, 0.1f), nullptr) << "the offset turned with the node";
  EXPECT_EQ(Physics2D::OverlapCircle({0, 2.8f}, 0.1f), nullptr);
  n->SetLocalScale({2, 2, 1});
  EXPECT_NE(Physics2D::OverlapCircle({0, 4.8f}, 0.1f), nullptr) << "offset and size doubled";
  EXPECT_EQ(Physics2D::OverlapCircle({0, 2}, 0.1f), nullptr);
}

// A crate on a 20° slope: friction 0.4 holds it (tan 20° is about 0.36), none lets it slide.
class Slope : public PhysicsTest {
 protected:
  void SetUp() override {
    Node* ramp = Box("Ramp", {0, 0}, {20, 1});
    ramp->SetEulerAngles({0, 0, 20});
    crate = Node::Create("Crate");
    crate->SetEulerAngles({0, 0, 20});
    // One unit along the ramp's own normal is half of each thickness, so the crate starts in
    // contact rather than falling onto the slope.
    crate->SetPosition(ramp->TransformPoint({0, 1, 0}));
    // A sleeping crate would stay put whatever its friction, which would hide the change under
    // test.
    crate->AddComponent<Rigidbody2D>()->SetSleepingAllowed(false);
    collider = crate->AddComponent<engine::BoxCollider2D>();
  }
  float Slid() const { return (crate->Position().xy() - start).Length(); }
  Node* crate = nullptr;
  engine::BoxCollider2D* collider = nullptr;
  engine::Vec2 start;
};

TEST_F(Slope, FrictionChangedOnARestingContactTakesHold) {
  Seconds(1);
  // Measured only after a second of settling, so that small first movements do not count as
  // sliding.
  start = crate->Position().xy();
  Seconds(1);
  EXPECT_LT(Slid(), 0.01f);
  collider->SetFriction(0);
  Seconds(1);
  // Without friction the crate slides about 1.7 units in a second under gravity of 9.81, well past
  // the limit.
  EXPECT_GT(Slid(), 1);
}

TEST_F(PhysicsTest, AFloorTurnedTriggerLetsTheCrateThroughAndReportsIt) {
  Node* floor = Box("Floor", {0, 0}, {10, 1});
  auto* ears = floor->AddComponent<TriggerRecorder>();
  Node* crate = Box("Crate", {0, 1}, {1, 1});
  crate->AddComponent<Rigidbody2D>();
  Seconds(1);
  ASSERT_NEAR(crate->Position().y, 1, 0.02f);
  EXPECT_TRUE(ears->heard.empty());
  // The crate is already resting on the floor, so the existing contact has to stop holding it up.
  floor->GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
  Seconds(1);
  EXPECT_LT(crate->Position().y, -1);
  // The crate overlaps the floor for many steps, but its entry is recorded only once.
  ASSERT_EQ(ears->heard.size(), 1u);
  EXPECT_EQ(ears->heard[0].node, "Crate");
}

}  // namespace
}  // namespace physics_test
