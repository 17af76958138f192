/*
 * Follows two planks from the board down through the wall in a small fixture level and checks when
 * their physics bodies are retired. The bolts are destroyed to release the planks, then each frame
 * compares a plank's state with its height against the wall. Once both are retired, their
 * positions are recorded and must not change while the game runs on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/bar.h"
#include "game/game_manager.h"
#include "tests/support/fixture_levels.h"
#include "tests/support/test_game.h"

namespace {

using engine::Node;
using testing_support::TestGame;

// A plank that has fallen through the wall under the board stops being simulated, where it is;
// one that has only reached the wall is off the board but still falls.
TEST(FallenPlankTest, APlankThroughTheWallIsNoLongerSimulated) {
  TestGame game;
  GameData::Guide = true;
  game.WriteLevel(5, testing_support::kTwoPlankLevel);
  game.StartLevel(5);
  const Node* wall = Node::Find("/Level/Wall 0");
  ASSERT_NE(wall, nullptr);
  // A plank is through when its top edge is below this line; being partly past the wall is not
  // enough.
  const float wallBottom = wall->GetComponent<engine::Collider2D>()->Bounds().lower.y;
  std::vector<Bar*> bars = Node::FindObjectsOfType<Bar>();
  ASSERT_EQ(bars.size(), 2u);
  for (int i = 0; i < 4; ++i) Node::Destroy(Node::Find("/Level/Bolt " + std::to_string(i)));

  const auto retired = [&] {
    for (const Bar* bar : bars)
      if (!bar->GetNode()->GetComponent<engine::Rigidbody2D>()->IsRetired()) return false;
    return true;
  };
  bool seenOffButFalling = false;
  // The limit ends the loop if a plank never retires, and the assertion after it then reports the
  // failure.
  for (int frame = 0; frame < 240 && !retired(); ++frame) {
    game.Step();
    for (const Bar* bar : bars) {
      const auto* body = bar->GetNode()->GetComponent<engine::Rigidbody2D>();
      const float top = bar->GetNode()->GetComponent<engine::Collider2D>()->Bounds().upper.y;
      // The two branches together pin the exact step: a retired plank is entirely below the wall,
      // and one still falling is not.
      if (body->IsRetired()) {
        EXPECT_FALSE(bar->screwed) << "frame " << frame;
        EXPECT_LT(top, wallBottom) << "frame " << frame;
      } else if (!bar->screwed) {
        seenOffButFalling = true;
        EXPECT_GE(top, wallBottom) << "retired in the step it passed, frame " << frame;
      }
    }
  }
  ASSERT_TRUE(retired());
  EXPECT_TRUE(seenOffButFalling) << "a plank touching the wall counts as off before it has passed";
  std::vector<engine::Vec3> at;
  for (const Bar* bar : bars) at.push_back(bar->GetNode()->Position());
  game.Advance(0.5f);
  EXPECT_TRUE(game.Gm().isGameFinished);
  for (size_t i = 0; i < bars.size(); ++i) {
    // Exact equality is intended, since a body that is no longer simulated must not drift at all.
    EXPECT_EQ(bars[i]->GetNode()->Position().y, at[i].y) << "plank " << i << " stays where it stopped";
    EXPECT_FALSE(bars[i]->GetNode()->GetComponent<engine::Rigidbody2D>()->IsAwake()) << "plank " << i;
  }
}

}  // namespace
