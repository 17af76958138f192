// Bodies and fixtures live exactly as long as their components are active in the scene.
#include "engine/physics/physics2d.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Collider2D;
using engine::Node;
using engine::Physics2D;
using engine::Rigidbody2D;

TEST_F(PhysicsTest, BodiesAndFixturesGoWithTheirComponentsAndNodes) {
  Node* bolt = Bolt("Bolt", {0, 0});
  Node* plank = Plank("Plank", {0, 3}, 3, {-1.5f, 1.5f});
  const int plankPieces = static_cast<int>(PlankShapeBuilder::Build(3, {-1.5f, 1.5f}).pieces.size());
  EXPECT_EQ(world.BodyCount(), 2);
  EXPECT_EQ(world.FixtureCount(), 1 + plankPieces);
  Node::DestroyImmediate(plank->GetComponent<engine::CompoundCollider2D>());
  EXPECT_EQ(world.FixtureCount(), 1);
  Node::Destroy(bolt);
  Node::Destroy(plank);
  Steps(1);
  EXPECT_EQ(world.BodyCount(), 0);
  EXPECT_EQ(world.FixtureCount(), 0);
}

TEST_F(PhysicsTest, ASceneLoadLeavesOnlyTheKeptBodies) {
  game.Get().RegisterScene(1, [] { Bolt("New", {0, 0}); });
  Node* kept = Bolt("Kept", {5, 0});
  Node::DontDestroyOnLoad(kept);
  Plank("Plank", {0, 3}, 3, {-1.5f, 1.5f});
  Box("Wall", {0, -5}, {10, 1}, true);
  game.Get().LoadSceneNow(1);
  // What remains is the kept bolt and the one the new scene makes, with one circle each; the
  // plank's pieces and the wall must be gone.
  EXPECT_EQ(world.BodyCount(), 2);
  EXPECT_EQ(world.FixtureCount(), 2);
  Steps(10);
  EXPECT_EQ(Physics2D::OverlapCircle({5, 0}, 0.1f)->GetNode(), kept);
}

TEST_F(PhysicsTest, ABodyAddedLaterTakesOverTheCollidersBelowIt) {
  Node* crate = Box("Crate", {0, 0}, {1, 1});
  Node* part = Box("Part", {0, 0}, {0.5f, 0.5f});
  part->SetParent(crate);
  // At x = 1 the part spans 0.75 to 1.25, clear of the crate's side at 0.5, so the closing query
  // can only find the part.
  part->SetLocalPosition({1, 0, 0});
  ASSERT_EQ(world.BodyCount(), 2) << "each collider on a static body of its own";
  auto* body = crate->AddComponent<Rigidbody2D>();
  // The new body replaces both static ones: the crate's own collider and the child's now hang on
  // it.
  EXPECT_EQ(world.BodyCount(), 1);
  EXPECT_EQ(crate->GetComponent<Collider2D>()->AttachedRigidbody(), body);
  EXPECT_EQ(part->GetComponent<Collider2D>()->BodyNode(), crate);
  Seconds(1);
  EXPECT_LT(crate->Position().y, -4);
  EXPECT_NE(Physics2D::OverlapCircle(part->Position().xy(), 0.1f), nullptr) << "the part fell with it";
}

TEST_F(PhysicsTest, AColliderWhoseBodyGoesStaysWhereItIs) {
  Node* crate = Box("Crate", {0, 0}, {1, 1});
  auto* body = crate->AddComponent<Rigidbody2D>();
  body->SetMass(2);
  Seconds(0.5f);
  // Read before the body is removed, so a jump at the removal would fail the test as well as a
  // drift afterwards. The crate is falling at this moment, and none of that speed may survive.
  const float y = crate->Position().y;
  Node::DestroyImmediate(body);
  auto* collider = crate->GetComponent<Collider2D>();
  EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
  EXPECT_TRUE(collider->IsInWorld());
  Seconds(1);
  EXPECT_FLOAT_EQ(crate->Position().y, y);
  EXPECT_EQ(Physics2D::OverlapCircle({0, y}, 0.1f), collider);
}

TEST_F(PhysicsTest, AnInactiveNodeIsOutOfTheWorldUntilActiveAgain) {
  Node* bolt = Bolt("Bolt", {0, 0});
  bolt->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);
  EXPECT_EQ(world.BodyCount(), 0);
  // Moved while it has no body in the world, so activation has to build one from the node's
  // present position rather than from a remembered one.
  bolt->SetPosition({2, 0, 0});
  bolt->SetActive(true);
  EXPECT_NE(Physics2D::OverlapCircle({2, 0}, 0.1f), nullptr) << "back at the node's current place";
}

TEST_F(PhysicsTest, ACopiedNodeIsASeparateBodyWithTheSameSettings) {
  Node* plank = Plank("Plank", {0, 0}, 3, {-1.5f, 1.5f});
  // Differs from the default, under which bodies fall, so the copy can only have got it from its
  // source.
  plank->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  Node* copy = Node::Instantiate(*plank);
  auto* copied = copy->GetComponent<engine::CompoundCollider2D>();
  EXPECT_EQ(world.BodyCount(), 2);
  EXPECT_FLOAT_EQ(copied->Friction(), 0.4f);
  EXPECT_EQ(copied->Pieces().size(), plank->GetComponent<engine::CompoundCollider2D>()->Pieces().size());
  // Creation order is not copied with the settings. The copy gets a later number of its own, which
  // keeps the order of query results well defined.
  EXPECT_GT(copied->CreationOrder(), plank->GetComponent<Collider2D>()->CreationOrder());
  EXPECT_FLOAT_EQ(copy->GetComponent<Rigidbody2D>()->GravityScale(), 0);
  EXPECT_FLOAT_EQ(copy->GetComponent<Rigidbody2D>()->AngularDamping(), 5);
}

TEST_F(PhysicsTest, ABadShapeIsLeftOutWithALogLine) {
  Node* n = Node::Create("Bad");
  // The first piece has no area, as its points lie on one line; the second is a proper triangle. A
  // bad piece is dropped alone, so one fixture remains.
  n->AddComponent<engine::CompoundCollider2D>()->SetPieces({{{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {0, 1}}});
  EXPECT_EQ(world.FixtureCount(), 1);
  EXPECT_TRUE(game.Logged("three points in a line"));
}

}  // namespace
}  // namespace physics_test
