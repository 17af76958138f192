#include <functional>
#include <string>
#include <vector>

#include "physics_fixture.h"

// The placement version tells a question asked of the world every frame (is this spot covered?)
// whether anything other than a step changed what the queries see since it was last asked.
namespace physics_test {
namespace {

using engine::Node;

class PlacementVersionTest : public PhysicsTest {};

TEST_F(PlacementVersionTest, GoesUpForWhatGameCodeDoesAndNotForSteps) {
  Node* bolt = Bolt("Bolt", {0, 0});
  Node* plank = Plank("Plank", {0, 3}, 4, {-1.5f, 1.5f});
  Steps(2);
  struct Change {
    const char* what;
    std::function<void()> act;
  };
  const std::vector<Change> changes = {
      {"a bolt moved by game code",
       [&] {
         bolt->SetPosition({1, 0, 0});
       }},
      {"a plank put somewhere",
       [&] {
         plank->SetPosition({0, 5, -0.5f});
       }},
      {"a collider made",
       [&] {
         Bolt("Another", {4, 4});
       }},
      {"a collider disabled", [&] { bolt->GetComponent<engine::CircleCollider2D>()->SetEnabled(false); }},
      {"a collider enabled", [&] { bolt->GetComponent<engine::CircleCollider2D>()->SetEnabled(true); }},
      {"a collider's shape changed", [&] { bolt->GetComponent<engine::CircleCollider2D>()->SetRadius(0.3f); }},
      {"a node on another layer",
       [&] {
         bolt->SetLayer(kPlankLayer + 1);
         Steps(1);
       }},
      {"a collider destroyed", [&] { Node::DestroyImmediate(bolt); }},
  };
  for (const Change& c : changes) {
    const unsigned long long before = world.PlacementVersion();
    c.act();
    EXPECT_GT(world.PlacementVersion(), before) << c.what;
  }
  // The plank falls freely now: steps move it, and that is for its being awake to tell.
  const unsigned long long before = world.PlacementVersion();
  const engine::Vec3 from = plank->Position();
  Steps(20);
  EXPECT_NE(plank->Position(), from);
  EXPECT_TRUE(plank->GetComponent<engine::Rigidbody2D>()->IsAwake());
  EXPECT_EQ(world.PlacementVersion(), before);
  // A move to where it already is changes nothing.
  plank->SetPosition(plank->Position());
  EXPECT_EQ(world.PlacementVersion(), before);
}

}  // namespace
}  // namespace physics_test
