#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Collider2D;
using engine::Node;
using engine::Physics2D;
using engine::Vec2;

// Keeps the order of the input, so comparing names also checks the order of the results.
std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
  std::vector<std::string> out;
  for (Collider2D* c : colliders) out.push_back(c->GetNode()->Name());
  return out;
}

struct OverlapCase {
  std::string name;
  Vec2 centre;
  float radius;
  int mask;
  // Listed in the expected order, because the single-result query must return the first of them.
  std::vector<std::string> found;
};

class OverlapCircle : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {
 protected:
  void SetUp() override {
    Bolt("Bolt", {0, 0});
    Box("Box", {3, 0}, {1, 1})->SetLayer(kPlankLayer);
    // Sits on layer 8, which kCover leaves out, so the same trigger serves the case that finds it
    // and the one that masks it out.
    Node* hole = Box("Hole", {-3, 0}, {0.9f, 0.9f}, true);
    hole->SetLayer(8);
  }
};

TEST_P(OverlapCircle, FindsTheCollidersOnTheMaskedLayers) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll(c.centre, c.radius, c.mask)), c.found);
  Collider2D* first = Physics2D::OverlapCircle(c.centre, c.radius, c.mask);
  // A null result compares as an empty name, which is also what a case without hits expects.
  EXPECT_EQ(first ? first->GetNode()->Name() : "", c.found.empty() ? "" : c.found.front());
}

// The layers a game's cover test asks for: its bolts (6) and its planks (9 to 15).
const int kBar1 = 1 << 9;
const int kCover = (1 << 6) | (0x7f << 9);

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapCircle,
    ::testing::Values(OverlapCase{"OnTheBolt", {0, 0}, 0.4f, kCover, {"Bolt"}},
                      OverlapCase{"JustClearOfTheBolt", {0.84f, 0}, 0.4f, kCover, {}},
                      OverlapCase{"JustTouchingTheBolt", {0.8f, 0}, 0.4f, kCover, {"Bolt"}},
                      OverlapCase{"BoltLayerMaskedOut", {0, 0}, 0.4f, kBar1, {}},
                      OverlapCase{"BoxCorner", {3.75f, 0.75f}, 0.4f, kCover, {"Box"}},
                      OverlapCase{"TriggersCount", {-3, 0}, 0.1f, Physics2D::kAllLayers, {"Hole"}},
                      OverlapCase{"TriggerMaskedOut", {-3, 0}, 0.1f, kCover, {}},
                      OverlapCase{"NegativeRadius", {0, 0}, -1, Physics2D::kAllLayers, {}},
                      OverlapCase{
                          "WideCircleInCreationOrder", {1.5f, 0}, 2.0f, Physics2D::kAllLayers, {"Bolt", "Box"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PhysicsTest, AnEmptyPlankHoleTestsFreeAndWoodNearbyTestsCovered) {
  Node* plank = Plank("Plank", {0, 0}, 3, {-1.5f, 1.5f});
  plank->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::Rigidbody2D::BodyType::Static);
  const int bars = kBar1;
  EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.4f, bars), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({-1.5f, 0}, 0.4f, bars), nullptr);
  EXPECT_NE(Physics2D::OverlapCircle({0, 0.8f}, 0.4f, bars), nullptr) << "0.3 from the plank's edge";
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0.95f}, 0.4f, bars), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 3, bars).size(), 1u) << "one collider, many pieces";
}

class RayQuery : public PhysicsTest {
 protected:
  void SetUp() override {
    Node* cameraNode = Node::Create("Camera");
    cameraNode->SetPosition({0, 0, -10});
    camera = cameraNode->AddComponent<engine::Camera>();
  }
  // Projects from the z = 0 plane, where the bolts lie.
  Vec2 ScreenAt(Vec2 world) const { return camera->WorldToScreenPoint({world.x, world.y, 0}); }

  // Gives the name of the body's node, followed by a slash and the collider's node when the two
  // differ, as in "Plank/Wood".
  std::vector<std::string> HitNodes(Vec2 world, int mask = Physics2D::kAllLayers) const {
    std::vector<std::string> out;
    for (const auto& hit : Physics2D::GetRayIntersectionAll(*camera, ScreenAt(world), mask))
      out.push_back(hit.node->Name() +
                    (hit.collider->GetNode() != hit.node ? "/" + hit.collider->GetNode()->Name() : ""));
    return out;
  }

  engine::Camera* camera = nullptr;
};

TEST_F(RayQuery, ReportsEveryColliderNearestFirstNamingTheBodyNode) {
  // A plank body whose shape sits on a child node, a bolt and a hole at one depth, a higher
  // plank made last, and something behind the camera.
  Node* plank = Node::Create("Plank");
  plank->SetPosition({0, 0, -0.5f});
  plank->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::Rigidbody2D::BodyType::Static);
  Node* wood = Node::Create("Wood", plank);
  wood->AddComponent<engine::BoxCollider2D>()->SetSize({4, 1});
  Bolt("Bolt", {0, 0});
  Box("Hole", {0, 0}, {0.9f, 0.9f}, true)->SetLayer(8);
  Box("Behind", {0, 0}, {1, 1})->SetPosition({0, 0, -20});
  Box("Top", {0, 0}, {1, 1})->SetPosition({0, 0, -0.6f});

  EXPECT_EQ(HitNodes({0, 0}), (std::vector<std::string>{"Top", "Plank/Wood", "Bolt", "Hole"}));
  EXPECT_EQ(HitNodes({1.5f, 0}), (std::vector<std::string>{"Plank/Wood"}));
  EXPECT_EQ(HitNodes({0, 0}, (1 << 6) | (1 << 8)), (std::vector<std::string>{"Bolt", "Hole"}));
  EXPECT_TRUE(HitNodes({5, 5}).empty());
}

TEST_F(RayQuery, HitsGiveTheWorldPointAndTheDistanceFromTheCamera) {
  Bolt("Bolt", {1, 2});
  // Aimed 0.1 beside the bolt's centre, so a hit that reported the collider's position instead of
  // the point struck would fail.
  const auto hits = Physics2D::GetRayIntersectionAll(*camera, ScreenAt({1.1f, 2}));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].point.x, 1.1f, 1e-3f);
  EXPECT_NEAR(hits[0].point.y, 2, 1e-3f);
  // This is the depth from z = -10 to z = 0; a straight line from the camera to the point would
  // measure about 10.26.
  EXPECT_FLOAT_EQ(hits[0].distance, 10);
}

struct PlankRayCase {
  std::string name;
  Vec2 at;
  std::vector<std::string> hits;
};

// Two planks over one another, a bolt through both right end holes: a tap in a hole must fall
// through the plank to whatever lies behind it.
class RayThroughPlanks : public RayQuery, public ::testing::WithParamInterface<PlankRayCase> {
 protected:
  // The back plank is made first, so depth order and creation order disagree.
  void SetUp() override {
    // Has to run, because it makes the camera that HitNodes dereferences.
    RayQuery::SetUp();
    StaticPlank("Back", -0.4f, {-1.5f, 1.5f});
    StaticPlank("Front", -0.6f, {-1.5f, 0, 1.5f});
    Bolt("Bolt", {1.5f, 0});
  }

  static void StaticPlank(const std::string& name, float z, std::vector<float> holes) {
    Node* plank = Plank(name, {0, 0}, 3, std::move(holes));
    // Replaces the depth of -0.5 that Plank gives, so the two planks lie at different distances
    // from the camera.
    plank->SetPosition({0, 0, z});
    plank->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::Rigidbody2D::BodyType::Static);
  }
};

TEST_P(RayThroughPlanks, MissesAPlankInItsHolesAndOrdersTheRestByDepth) {
  // At (0, 0), for example, the ray passes through Front's middle hole and meets Back, which is
  // solid there. At (-1.96, 0) it is 0.46 from the end hole's centre, past the face at 0.435 but
  // within the round end's 0.5, so it hits both planks.
  EXPECT_EQ(HitNodes(GetParam().at), GetParam().hits);
}

// The front plank's middle hole has flat faces 0.435 from its centre across and along the plank,
// and diagonal faces 0.435 out along the diagonals, so (0.28, 0.28) is inside and (0.33, 0.33) wood.
// Just past the faces along the plank the builder leaves a sliver open, so no case sits there.
INSTANTIATE_TEST_SUITE_P(Points, RayThroughPlanks,
                         ::testing::Values(PlankRayCase{"WoodOfBoth", {0.75f, 0}, {"Front", "Back"}},
                                           PlankRayCase{"FrontHoleCentre", {0, 0}, {"Back"}},
                                           PlankRayCase{"FrontHoleNearItsFlatFace", {0.4f, 0}, {"Back"}},
                                           PlankRayCase{"FrontHoleNearItsDiagonalFace", {0.28f, 0.28f}, {"Back"}},
                                           PlankRayCase{
                                               "FrontWoodPastTheDiagonalFace", {0.33f, 0.33f}, {"Front", "Back"}},
                                           PlankRayCase{"FrontWoodBetweenHoleAndEdge", {0, 0.47f}, {"Front", "Back"}},
                                           PlankRayCase{"BoltInBothEndHoles", {1.5f, 0}, {"Bolt"}},
                                           PlankRayCase{"EmptyEndHoles", {-1.5f, 0.2f}, {}},
                                           PlankRayCase{"RoundEndPastTheEndHoles", {-1.96f, 0}, {"Front", "Back"}},
                                           PlankRayCase{"PastTheEdges", {0, 0.55f}, {}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace physics_test
