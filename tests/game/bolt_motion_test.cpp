#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/layer_mask.h"
#include "game/bolt.h"
#include "game/bolt_motion.h"
#include "game/game_manager.h"
#include "tests/support/test_game.h"

namespace {

using engine::Node;
using engine::Vec3;
using testing_support::TestGame;

constexpr int kLevel = 3;

const char* kBoard = R"({
  "planks": [ { "layer": 9, "holes": [[-1.5, 1.0], [1.5, 1.0]] } ],
  "bolts": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] } ],
  "holes": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [-2.0, 5.0] }, { "at": [2.0, 5.0] } ]
})";

bool AtRest(const Node* head) {
  return head->LocalPosition() == Vec3{0, 0, 0} && head->LocalEulerAngles() == Vec3{0, 0, 0} &&
         head->LocalScale() == Vec3{1, 1, 1};
}

class BoltMotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData::Guide = true;
    game.WriteLevel(kLevel, kBoard);
    game.StartLevel(kLevel);
    game.Advance(0.5f);
  }
  static Node* BoltNode(int i) { return Node::Find("/Level/Bolt " + std::to_string(i)); }
  static Node* Head(int i) { return BoltNode(i)->GetChild(0); }
  // The bolt collider found at a board point, as the cover test and the physics see it.
  static const Node* BoltColliderAt(engine::Vec2 at) {
    const engine::Collider2D* hit = engine::Physics2D::OverlapCircle(at, 0.1f, engine::LayerMask::GetMask({"Bolt"}));
    return hit ? hit->GetNode() : nullptr;
  }

  TestGame game;
};

TEST_F(BoltMotionTest, TheFlightNeverDelaysTheNodeTheColliderOrTheNextTap) {
  game.TapWorld({-1.5f, 1.0f});
  game.Advance(0.5f);
  game.TapWorld({-2.0f, 5.0f});
  // The rules moved the bolt at once; only its picture is still on its way.
  EXPECT_FLOAT_EQ(BoltNode(0)->Position().x, -2.0f);
  EXPECT_FLOAT_EQ(BoltNode(0)->Position().y, 5.0f);
  EXPECT_EQ(BoltColliderAt({-2.0f, 5.0f}), BoltNode(0));
  EXPECT_EQ(BoltColliderAt({-1.5f, 1.0f}), nullptr);
  EXPECT_FALSE(AtRest(Head(0)));
  // On its way up from the old place, four units below the new one.
  EXPECT_LT(Head(0)->LocalPosition().y, 0.0f);
  EXPECT_GT(Head(0)->LocalPosition().y, -4.0f);

  game.TapWorld({-2.0f, 5.0f});  // at once: the bolt answers where it now is
  EXPECT_EQ(game.Gm().SelectedBolt.Get(), BoltNode(0)->GetComponent<Bolt>());
}

TEST_F(BoltMotionTest, EveryMotionIsOverWithinItsTime) {
  struct Case {
    const char* what;
    engine::Vec2 tap;
  };
  for (const Case c : {Case{"lift", {1.5f, 1.0f}}, Case{"place", {2.0f, 5.0f}}}) {
    SCOPED_TRACE(c.what);
    game.TapWorld(c.tap);
    EXPECT_FALSE(AtRest(Head(1)));
    game.Advance(BoltMotion::kLongest);
    EXPECT_TRUE(AtRest(Head(1)));
  }
}

TEST_F(BoltMotionTest, ANewTapFinishesTheMotionAtOnce) {
  game.TapWorld({1.5f, 1.0f});
  game.Advance(0.5f);
  game.TapWorld({2.0f, 5.0f});
  ASSERT_FALSE(AtRest(Head(1)));
  game.TapWorld({-1.5f, 1.0f});  // the other bolt
  EXPECT_TRUE(AtRest(Head(1)));
}

TEST_F(BoltMotionTest, TheScrewToolRemovesTheBoltAtOnceAndAPictureFliesOff) {
  GameData::ScrewCount = 2;
  game.Gm().SetTool(Enums::GameToolState::Screw);
  game.Step();
  game.TapWorld({1.5f, 1.0f});
  EXPECT_EQ(BoltNode(1), nullptr);
  EXPECT_EQ(BoltColliderAt({1.5f, 1.0f}), nullptr);
  Node* copy = Node::Find("Head");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Bolt>(), nullptr);  // a picture, not a bolt
  const float startY = copy->Position().y;
  game.Step(6);  // the game's time stands still after a tool use until the next frame step
  EXPECT_GT(copy->Position().y, startY);
  game.Advance(BoltMotion::kLongest);
  EXPECT_EQ(Node::Find("Head"), nullptr);
}

TEST_F(BoltMotionTest, APlankWobblesWhenItLosesItsLastBolt) {
  Node* wood = Node::Find("/Level/Plank 0/Wood");
  ASSERT_NE(wood, nullptr);
  game.TapWorld({-1.5f, 1.0f});
  game.TapWorld({-2.0f, 5.0f});
  EXPECT_EQ(wood->LocalEulerAngles().z, 0.0f);  // still on bolt 1
  game.Advance(0.5f);
  game.TapWorld({1.5f, 1.0f});
  game.TapWorld({2.0f, 5.0f});
  EXPECT_NE(wood->LocalEulerAngles().z, 0.0f);
  game.Advance(BoltMotion::kLongest);
  EXPECT_EQ(wood->LocalEulerAngles().z, 0.0f);
}

}  // namespace
