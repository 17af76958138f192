// Trigger contacts reach the listeners of both sides after the step, once per collider pair.
#include "engine/physics/physics2d.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Node;
using engine::Physics2D;
using engine::Rigidbody2D;

// Keeps a recording wall at y = -3, below the origin where most tests place their falling body.
// The tests compare what the wall heard with what the other side heard.
class TriggerDelivery : public PhysicsTest {
 protected:
  void SetUp() override {
    wall = Wall({0, -3});
    wallEars = wall->AddComponent<TriggerRecorder>();
  }
  // Steps until the wall hears something (at most three seconds).
  void StepUntilTheWallHears() {
    // 150 steps are three seconds at 50 steps a second. Stopping at the first entry lets a test
    // look at the state right after that delivery, before another step changes it.
    for (int i = 0; i < 150 && wallEars->heard.empty(); ++i) Steps(1);
  }
  Node* wall = nullptr;
  TriggerRecorder* wallEars = nullptr;
};

TEST_F(TriggerDelivery, AChildColliderIsHeardOnItsNodeAndOnItsBodyNode) {
  Node* plank = Node::Create("Plank");
  plank->AddComponent<Rigidbody2D>();
  auto* plankEars = plank->AddComponent<TriggerRecorder>();
  Node* wood = Node::Create("Wood", plank);
  wood->AddComponent<engine::CompoundCollider2D>()->SetPieces(PlankShapeBuilder::Build(3, {-1.5f, 1.5f}).pieces);
  auto* woodEars = wood->AddComponent<TriggerRecorder>();
  Seconds(2);
  ASSERT_EQ(plankEars->heard.size(), 1u);
  EXPECT_EQ(plankEars->heard[0].tag, "Wall");
  ASSERT_EQ(woodEars->heard.size(), 1u);
  ASSERT_EQ(wallEars->heard.size(), 1u);
  EXPECT_EQ(wallEars->heard[0].node, "Wood");
}

TEST_F(TriggerDelivery, EachNewEntryIsHeardAgain) {
  Node* plank = Plank("Plank", {0, 5}, 3, {-1.5f, 1.5f});
  plank->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  // The plank enters the wall, leaves it and enters again, which makes two entries. With gravity
  // off only these moves change its height, and each needs a step of its own for its contacts to
  // be noticed.
  for (float y : {-3.0f, 5.0f, -3.0f}) {
    plank->SetPosition({0, y, 0});
    Steps(1);
  }
  EXPECT_EQ(wallEars->heard.size(), 2u);
}

TEST_F(TriggerDelivery, DisabledListenersAreNotCalled) {
  Node* crate = Box("Crate", {0, 0}, {1, 1});
  crate->AddComponent<Rigidbody2D>();
  auto* asleep = crate->AddComponent<TriggerRecorder>();
  auto* awake = crate->AddComponent<TriggerRecorder>();
  // Both recorders share one node, so the switch must act on the component and not on the node.
  asleep->SetEnabled(false);
  StepUntilTheWallHears();
  EXPECT_TRUE(asleep->heard.empty());
  EXPECT_EQ(awake->heard.size(), 1u);
}

TEST_F(TriggerDelivery, ANodeDestroyedByAnEarlierCallbackHearsNothing) {
  // Each side destroys the other; whichever is told first, the other must not be told.
  Node* crate = Box("Crate", {0, 0}, {1, 1});
  crate->AddComponent<Rigidbody2D>();
  auto* crateEars = crate->AddComponent<TriggerRecorder>();
  // The references turn null when their node is destroyed, so the callbacks and the loop can test
  // them. The loop must not read wallEars, because the wall may be the side that goes.
  engine::Ref<Node> crateRef(crate), wallRef(wall);
  wallEars->onEnter = [&](engine::Collider2D&) { Node::DestroyImmediate(crateRef.Get()); };
  crateEars->onEnter = [&](engine::Collider2D&) { Node::DestroyImmediate(wallRef.Get()); };
  for (int i = 0; i < 150 && crateRef && wallRef; ++i) Steps(1);
  EXPECT_TRUE(!crateRef != !wallRef) << "exactly one side was destroyed";
  // Further steps with one side gone must run without trouble and leave just the survivor's body
  // in the world.
  Steps(5);
  EXPECT_EQ(world.BodyCount(), 1);
}

TEST_F(TriggerDelivery, MovesAskedForInACallbackReachTheBodiesAfterIt) {
  Node* marker = Bolt("Marker", {8, 8});
  Node* crate = Box("Crate", {0, 0}, {1, 1});
  auto* body = crate->AddComponent<Rigidbody2D>();
  // Starts true so that the later check passes only if the callback ran and its query found
  // nothing.
  bool markerSeenEarly = true;
  wallEars->onEnter = [&](engine::Collider2D&) {
    marker->SetPosition({-8, 8, 0});
    crate->SetPosition({0, 6, 0});
    markerSeenEarly = Physics2D::OverlapCircle({-8, 8}, 0.1f) != nullptr;
  };
  StepUntilTheWallHears();
  ASSERT_EQ(wallEars->heard.size(), 1u);
  EXPECT_FALSE(markerSeenEarly) << "the move waited for the delivery to end";
  // No step has run since the delivery, so the waiting move was applied at the end of that same
  // step.
  EXPECT_NE(Physics2D::OverlapCircle({-8, 8}, 0.1f), nullptr);
  EXPECT_NEAR(body->Position().y, 6, 1e-5f) << "the body took the node's new place";
  EXPECT_NEAR(crate->Position().y, 6, 1e-5f) << "and the write-back did not undo it";
  // One step's fall is far less than a unit, so a height above 5 means that the step started from
  // 6 and not from beside the wall.
  Steps(1);
  EXPECT_GT(crate->Position().y, 5) << "it carries on from there";
}

}  // namespace
}  // namespace physics_test
