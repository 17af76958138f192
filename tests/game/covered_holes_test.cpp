#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/bar.h"
#include "game/board_hints.h"
#include "game/covered_holes.h"
#include "game/board_hole.h"
#include "game/bolt.h"
#include "game/game_manager.h"
#include "tests/support/test_game.h"

// While a bolt is lifted the holes it may go to glow. Which holes a piece covers is kept from
// frame to frame rather than asked of every hole every frame; these tests hold the glow to the
// hole rule's own answer, asked afresh, on every frame of boards at rest, swinging and changed.
namespace {

using engine::Node;
using testing_support::TestGame;

constexpr int kLevel = 3;

// Plank 0 lies across two bolts; plank 1 hangs far below on two more. Holes 5 and 6 lie under
// plank 0's swing once it loses its left bolt: hole 5 where it comes to hang, hole 6 on its way.
// Hole 7 is locked, hole 8 opens after a video.
const char* kBoard = R"({
  "planks": [ { "layer": 9, "holes": [[-1.5, 1.0], [1.5, 1.0]] },
              { "layer": 10, "holes": [[-3.0, -5.0], [0.0, -5.0]] } ],
  "bolts": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [-3.0, -5.0] }, { "at": [0.0, -5.0] } ],
  "holes": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [-3.0, -5.0] }, { "at": [0.0, -5.0] },
             { "at": [0.0, 5.0] }, { "at": [1.5, -1.0] }, { "at": [0.3, -0.5] },
             { "at": [3.0, 4.0], "locked": true }, { "at": [-3.0, 4.0], "reward": true } ]
})";
constexpr int kHoles = 9;

class CoveredHolesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData::Guide = true;
    game.MarkDailyRewardClaimed();
    game.WriteLevel(kLevel, kBoard);
    game.StartLevel(kLevel);
    game.Advance(2.0f);  // settled and asleep on their bolts
  }
  static Node* Piece(const std::string& name) { return Node::Find("/Level/" + name); }
  static BoardHole* HoleAt(int i) { return Piece("Hole " + std::to_string(i))->GetComponent<BoardHole>(); }
  static bool Glowing(int hole) {
    Node* glow = Piece("Hole " + std::to_string(hole))->FindChild("Glow");
    return glow && glow->ActiveSelf();
  }
  const CoveredHoles& Cover() const { return game.Gm().GetNode()->GetComponent<BoardHints>()->Cover(); }

  // Every hole glows exactly where the hole rule, asked now, would take the bolt.
  ::testing::AssertionResult GlowMatchesTheRule() const {
    for (int i = 0; i < kHoles; ++i)
      if (Glowing(i) != HoleAt(i)->AcceptsBolt())
        return ::testing::AssertionFailure() << "hole " << i << (Glowing(i) ? " glows" : " is dark");
    return ::testing::AssertionSuccess();
  }
  std::vector<bool> Glows() const {
    std::vector<bool> glows;
    for (int i = 0; i < kHoles; ++i) glows.push_back(Glowing(i));
    return glows;
  }

  TestGame game;
};

TEST_F(CoveredHolesTest, ABoardAtRestIsTestedOnceForALift) {
  game.TapWorld({-3.0f, -5.0f});
  ASSERT_NE(game.Gm().SelectedBolt.Get(), nullptr);
  EXPECT_TRUE(GlowMatchesTheRule());
  EXPECT_TRUE(Glowing(4));
  EXPECT_FALSE(Glowing(7)) << "locked";
  EXPECT_FALSE(Glowing(8)) << "behind a video";
  for (int frame = 0; frame < 30; ++frame) {
    game.Step();
    ASSERT_TRUE(GlowMatchesTheRule()) << "frame " << frame;
    EXPECT_EQ(Cover().TestsMade(), 0) << "frame " << frame << ": nothing moved, nothing to test";
  }
}

TEST_F(CoveredHolesTest, APlankSwingingUnderALiftedBoltIsFollowedFrameByFrame) {
  // Plank 0 loses its left bolt and swings down on its right one; then a bolt far below is lifted.
  game.TapWorld({-1.5f, 1.0f});
  game.TapWorld({0.0f, 5.0f});
  game.TapWorld({-3.0f, -5.0f});
  ASSERT_NE(game.Gm().SelectedBolt.Get(), nullptr);
  int changes = 0;
  int partialFrames = 0;
  std::vector<bool> before = Glows();
  for (int frame = 0; frame < 180; ++frame) {
    game.Step();
    ASSERT_TRUE(GlowMatchesTheRule()) << "frame " << frame;
    const std::vector<bool> now = Glows();
    changes += now != before;
    before = now;
    partialFrames += Cover().TestsMade() > 0 && Cover().TestsMade() < kHoles;
  }
  EXPECT_FALSE(Glowing(5)) << "the plank hangs over it";
  EXPECT_GT(changes, 0) << "the swing crossed a hole: the case this test is for";
  EXPECT_GT(partialFrames, 0) << "only the holes near the swinging plank were tested again";
}

TEST_F(CoveredHolesTest, WhatTheBoardChangesInALiftShowsAtOnce) {
  game.TapWorld({-3.0f, -5.0f});
  ASSERT_FALSE(Glowing(1)) << "a bolt is in it";
  ASSERT_FALSE(Glowing(7));
  // A bolt blasted away (end of frame, as the bomb does) frees its hole; a lock that opens and a
  // video hole that opens light theirs.
  Node::Destroy(Piece("Bolt 1"));
  HoleAt(7)->Unlock();
  HoleAt(8)->Reward = false;
  game.Step();
  game.Step();
  EXPECT_TRUE(GlowMatchesTheRule());
  EXPECT_TRUE(Glowing(7));
  EXPECT_TRUE(Glowing(8));
  // Plank 0 now swings on bolt 0 alone; hole 1 is free until the plank comes over it.
  for (int frame = 0; frame < 120; ++frame) {
    game.Step();
    ASSERT_TRUE(GlowMatchesTheRule()) << "frame " << frame;
  }
}

TEST_F(CoveredHolesTest, ANewLiftAndThePutDownBoltStartOver) {
  game.TapWorld({-3.0f, -5.0f});
  EXPECT_TRUE(Glowing(4));
  game.TapWorld({0.0f, 5.0f});  // bolt 2 into hole 4: nothing lifted
  for (int i = 0; i < kHoles; ++i) EXPECT_FALSE(Glowing(i)) << "hole " << i;
  game.TapWorld({0.0f, 5.0f});  // the same bolt lifted again, from its new place
  EXPECT_TRUE(GlowMatchesTheRule());
  EXPECT_FALSE(Glowing(4)) << "it is in there";
  game.TapWorld({0.0f, -5.0f});  // another bolt instead
  EXPECT_TRUE(GlowMatchesTheRule());
  for (int frame = 0; frame < 120; ++frame) {
    game.Step();
    ASSERT_TRUE(GlowMatchesTheRule()) << "frame " << frame;
  }
}

// A plank fast enough to leave a hole's whole neighbourhood in one step: the hole must be tested
// where the plank was, not only where it now is.
TEST(CoveredHolesAlone, AHoleAPlankLeftInOneStepIsTestedAgain) {
  testing_support::TestEngine engine;
  engine::PhysicsWorld::Of(engine.Get());
  Node* plank = Node::Create("Plank");
  plank->SetLayer(Bar::kFirstBarLayer);
  auto* body = plank->AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0);
  plank->AddComponent<engine::BoxCollider2D>()->SetSize({4, 1});
  auto* bar = plank->AddComponent<Bar>();
  std::vector<engine::Ref<BoardHole>> holes;
  for (float x : {2.2f, -4.5f, 9.0f}) {
    Node* node = Node::Create("Hole");
    node->SetPosition({x, 0, 0});
    holes.emplace_back(node->AddComponent<BoardHole>());
  }
  CoveredHoles cover;
  cover.Start(holes, {engine::Ref<Bar>(bar)});
  ASSERT_TRUE(cover.Covered(0)) << "under the plank's right end";
  ASSERT_FALSE(cover.Covered(1));
  body->SetLinearVelocity({-150, 0});  // three units a step, to the left
  bool left = false;
  for (int frame = 0; frame < 6; ++frame) {
    engine.Step();
    cover.Update();
    for (size_t i = 0; i < holes.size(); ++i)
      ASSERT_EQ(cover.Covered(i), holes[i]->checkIfCollidingWithBars()) << "hole " << i << ", frame " << frame;
    left = left || !cover.Covered(0);
  }
  EXPECT_TRUE(left) << "the plank went";
}

}  // namespace
