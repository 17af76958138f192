/*
 * Checks which pairs of layers may touch, first on a bare matrix and then through a running world
 * where a dynamic crate lies on a static floor. The world tests ignore a pair or move the crate to
 * another layer, step the simulation, and read the outcome from the crate's height or from what a
 * trigger recorder heard.
 */
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/physics2d.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::LayerCollisionMatrix;
using engine::Node;
using engine::Physics2D;

TEST(LayerCollisionMatrix, IsSymmetricAndReportsChanges) {
  LayerCollisionMatrix m;
  EXPECT_TRUE(m.Collides(9, 10));
  EXPECT_TRUE(m.SetIgnore(9, 10, true));
  EXPECT_FALSE(m.SetIgnore(10, 9, true)) << "already ignored from the other side";
  EXPECT_FALSE(m.Collides(10, 9));
  // Ignoring 9 with 10 touches that pair alone: 9 still meets itself and 11.
  EXPECT_TRUE(m.Collides(9, 9));
  EXPECT_TRUE(m.Collides(9, 11));
  EXPECT_TRUE(m.SetIgnore(31, 31, true));
  EXPECT_FALSE(m.Collides(31, 31));
  // Layers run from 0 to 31. A pair naming -1 or 32 is refused with false, and it goes on reading
  // as colliding.
  EXPECT_FALSE(m.SetIgnore(-1, 3, true));
  EXPECT_FALSE(m.SetIgnore(3, 32, true));
  EXPECT_TRUE(m.Collides(3, 32));
}

class LayerSwitch : public PhysicsTest {
 protected:
  // A crate resting (and, given time, asleep) on a static floor on layer 3.
  void SetUp() override {
    floor = Box("Floor", {0, 0}, {10, 1});
    floor->SetLayer(3);
    // The floor's top is at 0.5 and the crate's half height is 0.5, so a centre at y = 1 starts it
    // in resting contact.
    crate = Box("Crate", {0, 1}, {1, 1});
    crate->SetLayer(kPlankLayer);
    body = crate->AddComponent<engine::Rigidbody2D>();
  }
  Node* floor = nullptr;
  Node* crate = nullptr;
  engine::Rigidbody2D* body = nullptr;
};

TEST_F(LayerSwitch, DropsAnExistingContactAtTheNextStepEvenAsleep) {
  Seconds(3);
  ASSERT_FALSE(body->IsAwake()) << "the crate should be resting asleep by now";
  ASSERT_NEAR(crate->Position().y, 1, 0.02f);
  Physics2D::IgnoreLayerCollision(3, kPlankLayer, true);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kPlankLayer, 3));
  Seconds(0.5f);
  EXPECT_LT(crate->Position().y, 0) << "the crate fell through the floor";
}

TEST_F(LayerSwitch, SwitchedBackItCollidesAgain) {
  Physics2D::IgnoreLayerCollision(3, kPlankLayer, true);
  Physics2D::IgnoreLayerCollision(3, kPlankLayer, false);
  Seconds(2);
  EXPECT_NEAR(crate->Position().y, 1, 0.02f);
}

TEST_F(LayerSwitch, ALayerChangedOnTheNodeReachesTheFilter) {
  // Layer 12 is ignored while the crate is still on another layer, so only the later SetLayer can
  // make it fall.
  Physics2D::IgnoreLayerCollision(3, 12, true);
  Seconds(1);
  crate->SetLayer(12);
  Seconds(0.5f);
  EXPECT_LT(crate->Position().y, 0);
}

TEST_F(LayerSwitch, AlsoSilencesTriggers) {
  Node* sensor = Box("Sensor", {0, -3}, {4, 1}, true);
  sensor->SetLayer(4);
  auto* ears = sensor->AddComponent<TriggerRecorder>();
  // The floor must let the crate through as well, or it would never reach the sensor and the
  // silence would prove nothing.
  Physics2D::IgnoreLayerCollision(3, kPlankLayer, true);
  Physics2D::IgnoreLayerCollision(4, kPlankLayer, true);
  Seconds(1.5f);
  EXPECT_LT(crate->Position().y, -3);
  EXPECT_TRUE(ears->heard.empty());
}

TEST_F(LayerSwitch, OutlivesASceneLoad) {
  game.Get().RegisterScene(1, [] {});
  Physics2D::IgnoreLayerCollision(9, 10, true);
  game.Get().LoadSceneNow(1);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 10));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 9));
}

}  // namespace
}  // namespace physics_test
