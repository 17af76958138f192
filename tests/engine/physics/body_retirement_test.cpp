#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collider2d.h"
#include "physics_fixture.h"

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace physics_test {
namespace {

constexpr float kLine = -6.0f;

class BodyRetirement : public PhysicsTest {
 protected:
  // A plank falling freely from `height`, retired once wholly below the line.
  engine::Rigidbody2D* FallingPlank(float height) {
    Node* plank = Plank("Falling", {0, height}, 3, {-1.5f, 1.5f});
    auto* body = plank->GetComponent<engine::Rigidbody2D>();
    body->RetireBelow(kLine);
    return body;
  }

  // Steps until the body is retired, at most `limit` steps; returns the steps taken.
  int StepsUntilRetired(const engine::Rigidbody2D& body, int limit = 500) {
    int n = 0;
    for (; !body.IsRetired() && n < limit; ++n) Steps(1);
    return n;
  }

  // What goes on above the line is the same to the last bit whether a fallen body is retired or
  // left to fall for ever: a plank drops off the board while two swing on a bolt each and knock
  // into each other, and a fourth comes in after the drop has passed the line, so that new
  // contacts are made after the retirement. The drop is made first: had its broad-phase entries
  // gone, the newcomer would take their places, first in the order in which pairs are made.
  static std::vector<Vec3> SwingingPlanksWhileOneDrops(bool retireTheDrop) {
    testing_support::TestEngine fresh;
    engine::PhysicsWorld::Of(fresh.Get());
    auto* drop = Plank("Drop", {-5, 2}, 3, {-1.5f, 1.5f})->GetComponent<engine::Rigidbody2D>();
    if (retireTheDrop) drop->RetireBelow(kLine);
    std::vector<Node*> swinging{Plank("A", {0, 0}, 4, {-2, 2}), Plank("B", {1.5f, -1}, 4, {-2, 2})};
    Bolt("PivotA", {-2, 0});
    Bolt("PivotB", {3.5f, -1});
    std::vector<Vec3> trace;
    for (int i = 0; i < 400; ++i) {
      fresh.Step(1, kStep);
      if (i == 150) swinging.push_back(Plank("Late", {1, 3}, 4, {-2, 2}));
      for (const Node* n : swinging) trace.push_back({n->Position().x, n->Position().y, n->EulerAngles().z});
    }
    EXPECT_EQ(drop->IsRetired(), retireTheDrop);
    return trace;
  }
};

TEST_F(BodyRetirement, ABodyIsRetiredAsSoonAsItsShapesAreWhollyBelowTheLine) {
  engine::Rigidbody2D* body = FallingPlank(0);
  const auto* shape = body->GetNode()->GetComponent<engine::Collider2D>();
  float topBefore = shape->Bounds().upper.y;
  for (int i = 0; i < 500 && !body->IsRetired(); ++i) {
    topBefore = shape->Bounds().upper.y;
    Steps(1);
  }
  ASSERT_TRUE(body->IsRetired());
  EXPECT_GE(topBefore, kLine) << "not a step too early";
  EXPECT_LT(shape->Bounds().upper.y, kLine);
  EXPECT_FALSE(body->IsAwake());
  EXPECT_EQ(body->LinearVelocity().y, 0.0f);
  const Vec3 at = body->GetNode()->Position();
  Seconds(2);
  EXPECT_EQ(body->GetNode()->Position().y, at.y) << "it no longer falls";
  EXPECT_EQ(body->Position().y, at.y);
}

TEST_F(BodyRetirement, ABodyWithoutALineOrAboveItIsNotRetired) {
  Node* free = Plank("Free", {0, 0}, 3, {-1.5f, 1.5f});
  auto* freeBody = free->GetComponent<engine::Rigidbody2D>();
  // Resting across two bolts just above the line, its lower edge below it.
  Node* held = Plank("Held", {10, kLine + 0.3f}, 3, {-1.5f, 1.5f});
  auto* heldBody = held->GetComponent<engine::Rigidbody2D>();
  heldBody->RetireBelow(kLine);
  Bolt("Left", {8.5f, kLine + 0.3f});
  Bolt("Right", {11.5f, kLine + 0.3f});
  Seconds(3);
  EXPECT_LT(free->Position().y, kLine - 10.0f);
  EXPECT_FALSE(freeBody->IsRetired()) << "no line was set";
  EXPECT_TRUE(freeBody->IsAwake());
  EXPECT_FALSE(heldBody->IsRetired()) << "only part of it is below the line";
  EXPECT_LT(held->GetComponent<engine::Collider2D>()->Bounds().lower.y, kLine);
}

// Whatever would wake a body, a retired one stays where it was left, asleep.
TEST_F(BodyRetirement, NothingWakesARetiredBody) {
  struct Case {
    const char* what;
    void (*wake)(engine::PhysicsWorld&, engine::Rigidbody2D&);
  };
  const Case cases[] = {
      {"woken up", [](engine::PhysicsWorld&, engine::Rigidbody2D& b) { b.WakeUp(); }},
      {"given a velocity",
       [](engine::PhysicsWorld&, engine::Rigidbody2D& b) {
         b.SetLinearVelocity({0, 20});
       }},
      {"gravity changed",
       [](engine::PhysicsWorld& w, engine::Rigidbody2D&) {
         w.SetGravity({3, -20});
       }},
      {"disabled and enabled",
       [](engine::PhysicsWorld&, engine::Rigidbody2D& b) {
         b.SetEnabled(false);
         b.SetEnabled(true);
       }},
  };
  for (const Case& c : cases) {
    engine::Rigidbody2D* body = FallingPlank(0);
    ASSERT_LT(StepsUntilRetired(*body), 500) << c.what;
    const Vec3 at = body->GetNode()->Position();
    c.wake(world, *body);
    Seconds(1);
    EXPECT_TRUE(body->IsRetired()) << c.what;
    EXPECT_FALSE(body->IsAwake()) << c.what;
    EXPECT_EQ(body->GetNode()->Position().y, at.y) << c.what;
    EXPECT_EQ(body->GetNode()->Position().x, at.x) << c.what;
    world.SetGravity({0, -9.81f});
    Node::DestroyImmediate(body->GetNode());
  }
}

// A retired body touches nothing: a body falling onto it passes through, and a teleport moves it
// without waking it.
TEST_F(BodyRetirement, ARetiredBodyTouchesNothing) {
  engine::Rigidbody2D* retired = FallingPlank(0);
  ASSERT_LT(StepsUntilRetired(*retired), 500);
  retired->GetNode()->SetPosition({0, kLine - 5, -0.5f});
  Node* other = Plank("Other", {0, kLine - 2}, 3, {-1.5f, 1.5f});
  Seconds(1);
  EXPECT_LT(other->Position().y, kLine - 6) << "it fell through the retired plank";
  EXPECT_NEAR(retired->GetNode()->Position().y, kLine - 5, 1e-4f) << "the teleport moved it, and only that";
  EXPECT_FALSE(retired->IsAwake());
}

TEST_F(BodyRetirement, TheOtherBodiesMoveExactlyAsWithoutIt) {
  const std::vector<Vec3> reference = SwingingPlanksWhileOneDrops(false);
  const std::vector<Vec3> trace = SwingingPlanksWhileOneDrops(true);
  ASSERT_EQ(trace.size(), reference.size());
  for (size_t i = 0; i < trace.size(); ++i) {
    ASSERT_EQ(trace[i].x, reference[i].x) << "sample " << i;
    ASSERT_EQ(trace[i].y, reference[i].y) << "sample " << i;
    ASSERT_EQ(trace[i].z, reference[i].z) << "sample " << i;
  }
}

}  // namespace
}  // namespace physics_test
