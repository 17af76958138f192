#include "game/keyboard_focus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "game/game_manager.h"
#include "tests/support/test_game.h"

// The focus ring looks only at what it rings from frame to frame; the whole list of what can be
// focused is gathered when a key is pressed. What it rings must be a target exactly when the list
// would have it, at the place the list would give.
namespace {

using engine::Key;
using engine::Node;
using testing_support::TestGame;

constexpr int kLevel = 3;

// Two planks on two bolts each, one free hole, and a hole beside each bolt.
const char* kBoard = R"({
  "planks": [ { "layer": 9, "holes": [[-1.5, 2.0], [1.5, 2.0]] },
              { "layer": 10, "holes": [[-1.5, -3.0], [1.5, -3.0]] } ],
  "bolts": [ { "at": [-1.5, 2.0] }, { "at": [1.5, 2.0] }, { "at": [-1.5, -3.0] }, { "at": [1.5, -3.0] } ],
  "holes": [ { "at": [-1.5, 2.0] }, { "at": [1.5, 2.0] }, { "at": [-1.5, -3.0] }, { "at": [1.5, -3.0] },
             { "at": [-3.0, 6.0] }, { "at": [3.0, 6.0] } ]
})";

KeyboardFocus& Focus() {
  KeyboardFocus* focus = Node::FindObjectOfType<KeyboardFocus>();
  if (!focus) throw std::runtime_error("no keyboard focus in the scene");
  return *focus;
}

// Every node of the scene is a target for the ring exactly when the list has it, at its place.
::testing::AssertionResult RingAgreesWithTheList() {
  const std::vector<KeyboardFocus::Target> list = KeyboardFocus::Targets();
  std::string problems;
  int nodes = 0;
  engine::Scene::ForEachRoot([&](Node& root) {
    root.VisitSubtree(true, [&](Node& node) {
      ++nodes;
      const KeyboardFocus::Target* listed = nullptr;
      for (const KeyboardFocus::Target& t : list)
        if (t.node == &node && !listed) listed = &t;
      const std::optional<KeyboardFocus::Target> one = Focus().TargetOf(&node);
      if (one.has_value() != (listed != nullptr)) {
        problems += " " + node.Path() + (listed ? " (listed, not ringable)" : " (ringable, not listed)");
      } else if (listed && (one->centre != listed->centre || one->size != listed->size)) {
        problems += " " + node.Path() + " (elsewhere)";
      }
      return true;
    });
  });
  if (list.empty()) return ::testing::AssertionFailure() << "nothing to focus at all";
  if (!problems.empty()) return ::testing::AssertionFailure() << "of " << nodes << " nodes:" << problems;
  return ::testing::AssertionSuccess();
}

class KeyboardFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData::Guide = true;
    game.MarkDailyRewardClaimed();
    game.WriteLevel(kLevel, kBoard);
    game.StartLevel(kLevel);
    game.Advance(0.5f);
  }
  void Press(Key key) {
    engine::Input::FeedKey(key);
    game.Step(2);
  }

  TestGame game;
};

TEST_F(KeyboardFocusTest, WhatTheRingMayStandOnIsWhatTheListHas) {
  Press(Key::Down);  // the ring shows
  EXPECT_TRUE(RingAgreesWithTheList()) << "the board as it starts";
  game.TapWorld({-1.5f, 2.0f});
  game.TapWorld({-3.0f, 6.0f});  // a bolt into the free hole: that hole is now reached through it
  game.Advance(1.0f);
  EXPECT_TRUE(RingAgreesWithTheList()) << "a bolt moved";
  Press(Key::Escape);  // the settings
  game.Advance(0.5f);
  ASSERT_NE(KeyboardFocus::OpenScreen(), nullptr);
  EXPECT_TRUE(RingAgreesWithTheList()) << "a screen open";
  Press(Key::Escape);
  game.Advance(1.0f);
  EXPECT_TRUE(RingAgreesWithTheList()) << "back on the board";
}

TEST_F(KeyboardFocusTest, TheRingFollowsWhatItRingsAndFindsTheNearestWhenItGoes) {
  Press(Key::Down);
  Node* ring = Node::Find("/TopCanvas/FocusRing");
  ASSERT_NE(ring, nullptr);
  ASSERT_TRUE(ring->ActiveInHierarchy());
  Node* ringed = Focus().Focused();
  ASSERT_NE(ringed, nullptr);
  const std::optional<KeyboardFocus::Target> first = Focus().TargetOf(ringed);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(ring->Position().xy(), first->centre);
  // The window is resized under the ring: it keeps to the piece without a key.
  engine::Screen::SetResolution(engine::Screen::Width() / 2, engine::Screen::Height() / 2);
  game.Step();
  const std::optional<KeyboardFocus::Target> moved = Focus().TargetOf(ringed);
  ASSERT_TRUE(moved.has_value());
  EXPECT_NE(moved->centre, first->centre);
  EXPECT_EQ(ring->Position().xy(), moved->centre);
  // What it rang goes out of play: the nearest target left takes the ring, with no key pressed.
  ringed->SetActive(false);
  game.Step();
  ASSERT_NE(Focus().Focused(), nullptr);
  EXPECT_NE(Focus().Focused(), ringed);
  const std::optional<KeyboardFocus::Target> now = Focus().TargetOf(Focus().Focused());
  ASSERT_TRUE(now.has_value());
  for (const KeyboardFocus::Target& t : KeyboardFocus::Targets()) {
    const float toNow = std::hypot(now->centre.x - moved->centre.x, now->centre.y - moved->centre.y);
    const float toThis = std::hypot(t.centre.x - moved->centre.x, t.centre.y - moved->centre.y);
    EXPECT_LE(toNow, toThis) << t.node->Path() << " is nearer";
  }
  EXPECT_TRUE(ring->ActiveInHierarchy());
}

}  // namespace
