// A per-pair contact filter between colliders, asked again when a body moves or on request.
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Collider2D;
using engine::Node;

class ContactFilterTest : public PhysicsTest {
 protected:
  // A plank lying on a bolt head, its middle 1.0 above the bolt: resting on it unless filtered.
  void SetUp() override {
    plank = Plank("Plank", {0, 1.0f}, 3, {-1.5f, 1.5f});
    bolt = Bolt("Bolt", {0, 0});
    boltCollider = bolt->GetComponent<engine::CircleCollider2D>();
  }

  // The plank's drop after `seconds`.
  float DropAfter(float seconds) {
    const float start = plank->Position().y;
    Seconds(seconds);
    return start - plank->Position().y;
  }

  Node* plank = nullptr;
  Node* bolt = nullptr;
  Collider2D* boltCollider = nullptr;
};

TEST_F(ContactFilterTest, WithoutAFilterThePlankRestsOnTheBolt) { EXPECT_LT(DropAfter(1), 0.2f); }

TEST_F(ContactFilterTest, ARefusedPairPassesThroughAndEitherSideCanRefuse) {
  for (bool onBolt : {true, false}) {
    SCOPED_TRACE(onBolt ? "the bolt refuses" : "the plank refuses");
    Node* other = onBolt ? plank : bolt;
    Collider2D* refuser = onBolt ? boltCollider : plank->GetComponent<Collider2D>();
    refuser->SetContactFilter([other](const Collider2D&, const Collider2D& o) { return o.GetNode() != other; });
    EXPECT_GT(DropAfter(1), 3.0f) << "fell freely";
    refuser->SetContactFilter(nullptr);
    plank->SetPosition({0, 1.0f, -0.5f});
    plank->GetComponent<engine::Rigidbody2D>()->SetLinearVelocity({0, 0});
    EXPECT_LT(DropAfter(1), 0.2f) << "rests again once the filter is gone";
  }
}

TEST_F(ContactFilterTest, AChangedAnswerCountsOnlyAfterRefilterOrAMove) {
  bool accept = true;
  int asked = 0;
  boltCollider->SetContactFilter([&](const Collider2D&, const Collider2D&) {
    ++asked;
    return accept;
  });
  EXPECT_LT(DropAfter(0.5f), 0.2f);
  ASSERT_GT(asked, 0);
  accept = false;
  EXPECT_LT(DropAfter(0.5f), 0.2f) << "an existing contact keeps its earlier answer";
  boltCollider->Refilter();
  EXPECT_GT(DropAfter(0.5f), 0.5f) << "asked again, the pair is dropped";

  // Moving the bolt under the falling plank asks afresh at its new place.
  accept = true;
  const int before = asked;
  bolt->SetPosition({0, plank->Position().y - 1.2f, 0});
  Steps(1);
  EXPECT_GT(asked, before);
  accept = false;
  bolt->SetPosition({0, plank->Position().y - 1.2f, 0});
  EXPECT_GT(DropAfter(0.5f), 0.5f) << "after the second move the bolt no longer holds it up";
}

TEST_F(ContactFilterTest, TheFilterIsToldWhoAsksAndWhoTheOtherIs) {
  std::vector<std::pair<std::string, std::string>> pairs;
  boltCollider->SetContactFilter([&](const Collider2D& self, const Collider2D& other) {
    pairs.emplace_back(self.GetNode()->Name(), other.GetNode()->Name());
    return true;
  });
  Steps(1);
  ASSERT_FALSE(pairs.empty());
  EXPECT_EQ(pairs.front().first, "Bolt");
  EXPECT_EQ(pairs.front().second, "Plank");
}

}  // namespace
}  // namespace physics_test
