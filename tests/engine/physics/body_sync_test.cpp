// Node moves reach bodies at once, bodies write their poses back, and teleports wake sleepers.
#include "engine/physics/physics2d.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Node;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::Vec2;

// No step runs between the move and the queries, so SetPosition itself must carry the change into
// the physics world. The old place is queried too, to show that no shape stays behind.
TEST_F(PhysicsTest, AMovedStaticColliderIsFoundAtItsNewPlaceWithoutAStep) {
  Node* bolt = Bolt("Bolt", {0, 0});
  bolt->SetPosition({3, 1, 0});
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);
  ASSERT_NE(Physics2D::OverlapCircle({3, 1}, 0.1f), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({3, 1}, 0.1f)->GetNode(), bolt);
}

TEST_F(PhysicsTest, AChildColliderFollowsItsNodeWithinTheBody) {
  Node* body = Node::Create("Body");
  body->AddComponent<Rigidbody2D>()->SetBodyType(Rigidbody2D::BodyType::Static);
  Node* part = Node::Create("Part", body);
  part->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
  part->SetLocalPosition({2, 0, 0});
  EXPECT_NE(Physics2D::OverlapCircle({2, 0}, 0.1f), nullptr);
  // Turning the parent by 90° carries the part's local offset (2, 0) round to (0, 2), although the
  // part's own local position is unchanged.
  body->SetEulerAngles({0, 0, 90});
  EXPECT_EQ(Physics2D::OverlapCircle({2, 0}, 0.1f), nullptr);
  EXPECT_NE(Physics2D::OverlapCircle({0, 2}, 0.1f), nullptr) << "turned with its body";
}

TEST_F(PhysicsTest, BodiesWritePositionAndTurnBackAndKeepTheirDepth) {
  Node* crate = Box("Crate", {0, 0}, {1, 1});
  crate->SetPosition({0, 0, -0.7f});
  auto* body = crate->AddComponent<Rigidbody2D>();
  // Without gravity the expected pose is plain velocity times time: one unit along x and 45° after
  // one second.
  body->SetGravityScale(0);
  body->SetLinearVelocity({1, 0});
  body->SetAngularVelocity(45);
  Seconds(1);
  EXPECT_NEAR(crate->Position().x, 1, 1e-3f);
  EXPECT_NEAR(crate->EulerAngles().z, 45, 0.1f);
  // The simulation is flat and has no depth of its own, so writing a pose back must leave the
  // node's z alone.
  EXPECT_FLOAT_EQ(crate->Position().z, -0.7f);
  // A teleport of the node moves the body and keeps its motion.
  crate->SetPosition({-5, 2, -0.7f});
  EXPECT_NEAR(body->Position().x, -5, 1e-6f);
  Seconds(1);
  // From -5, one more second at the old velocity of 1 ends at -4; a teleport that stopped the body
  // would leave it at -5.
  EXPECT_NEAR(crate->Position().x, -4, 1e-3f);
}

TEST_F(PhysicsTest, ABodyThatFellAsleepLeftItsNodeWhereItSleeps) {
  Box("Floor", {0, 0}, {10, 1});
  Node* crate = Box("Crate", {0, 1.2f}, {1, 1});
  // The tilt and the small drop make the crate really move before it sleeps, so a skipped last
  // write-back would show as a difference between node and body.
  crate->SetEulerAngles({0, 0, 3});
  auto* body = crate->AddComponent<Rigidbody2D>();
  Seconds(3);
  ASSERT_FALSE(body->IsAwake());
  EXPECT_FLOAT_EQ(crate->Position().x, body->Position().x);
  EXPECT_FLOAT_EQ(crate->Position().y, body->Position().y);
  EXPECT_FLOAT_EQ(crate->EulerAngles().z, body->Rotation());
}

// A crate that may sleep rests on a static support; the support (or a newcomer) is teleported.
class TeleportWakes : public PhysicsTest {
 protected:
  void SetUp() override {
    support = Box("Support", {0, 0}, {3, 1});
    crate = Box("Crate", {0, 1}, {1, 1});
    body = crate->AddComponent<Rigidbody2D>();
    Seconds(3);
    // A fatal failure here keeps the test body from running, so each test can count on starting
    // with a sleeping crate.
    ASSERT_FALSE(body->IsAwake());
  }
  Node* support = nullptr;
  Node* crate = nullptr;
  Rigidbody2D* body = nullptr;
};

TEST_F(TeleportWakes, TheBodiesItLeaves) {
  support->SetPosition({10, 0, 0});
  // Checked before the next step: the teleport itself must wake the crate, as a sleeping body
  // would otherwise hang in the air.
  EXPECT_TRUE(body->IsAwake());
  Seconds(1);
  EXPECT_LT(crate->Position().y, -2) << "the crate fell once its support was gone";
}

TEST_F(TeleportWakes, TheBodiesItArrivesIn) {
  Node* bolt = Bolt("Bolt", {5, 5});
  // The unit crate is centred at (0, 1), so this puts the bolt on its upper right corner.
  bolt->SetPosition({0.5f, 1.5f, 0});
  EXPECT_TRUE(body->IsAwake());
  Seconds(1);
  // The one collider found is the bolt itself. The slightly smaller radius leaves room for the
  // crate to rest against its edge.
  EXPECT_EQ(Physics2D::OverlapCircleAll({0.5f, 1.5f}, kBoltRadius - 0.05f).size(), 1u) << "pushed out of the bolt";
}

TEST_F(TeleportWakes, NotATiltThatLeavesThePoseAsItWas) {
  // A turn about x changes neither the position nor the angle about z, so the flat pose is the
  // same and there is nothing to wake for.
  support->SetLocalEulerAngles({35, 0, 0});
  EXPECT_FALSE(body->IsAwake());
}

}  // namespace
}  // namespace physics_test
