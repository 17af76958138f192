#include "game/keyboard_focus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "game/game_manager.h"
#include "harness/play_script.h"
#include "support/test_game.h"

// The game plays without a pointer: every tap of a level's proof is made by steering the focus
// ring there with the arrow keys and pressing Enter, and the level is won.
namespace {

using engine::Key;
using engine::Vec2;
using testing_support::TestGame;

void Press(TestGame& game, Key key) {
  engine::Input::FeedKey(key);
  game.Step(2);  // the key, then the tap it may make lands
}

KeyboardFocus& Focus() {
  KeyboardFocus* focus = engine::Node::FindObjectOfType<KeyboardFocus>();
  if (!focus) throw std::runtime_error("no keyboard focus in the scene");
  return *focus;
}

std::optional<KeyboardFocus::Target> Ringed() {
  for (const KeyboardFocus::Target& t : KeyboardFocus::Targets())
    if (t.node == Focus().Focused()) return t;
  return std::nullopt;
}

bool Over(const KeyboardFocus::Target& t, Vec2 point) {
  return std::abs(point.x - t.centre.x) <= t.size.x / 2 && std::abs(point.y - t.centre.y) <= t.size.y / 2;
}

// Arrows toward `goal` (screen pixels) until the ring is on what lies there, the larger gap
// first; fails the test when the ring stops short.
void SteerTo(TestGame& game, Vec2 goal) {
  for (int presses = 0; presses < 40; ++presses) {
    const std::optional<KeyboardFocus::Target> ringed = Ringed();
    ASSERT_TRUE(ringed.has_value());
    if (Over(*ringed, goal)) {
      ASSERT_TRUE(engine::Node::Find("/TopCanvas/FocusRing")->ActiveInHierarchy()) << "the ring shows";
      return;
    }
    const Vec2 gap{goal.x - ringed->centre.x, goal.y - ringed->centre.y};
    Press(game,
          std::abs(gap.x) > std::abs(gap.y) ? (gap.x > 0 ? Key::Right : Key::Left) : (gap.y > 0 ? Key::Up : Key::Down));
  }
  FAIL() << "the ring never reached " << goal.x << ", " << goal.y;
}

TEST(KeyboardPlay, TheFirstLevelIsWonWithKeysAlone) {
  TestGame game;
  game.MarkDailyRewardClaimed();
  game.StartLevel(1);
  const std::optional<std::string> text = engine::Resources::LoadText("Scripts/1.play");
  ASSERT_TRUE(text.has_value());
  std::string error;
  const std::optional<PlayScript> proof = PlayScript::Parse(*text, "Scripts/1", error);
  ASSERT_TRUE(proof.has_value()) << error;

  EXPECT_FALSE(engine::Node::Find("/TopCanvas/FocusRing")->ActiveInHierarchy()) << "hidden until a key is used";
  Press(game, Key::Down);  // the first key shows the ring
  int taps = 0;
  for (const PlayScript::Command& c : proof->Commands()) {
    if (c.kind != PlayScript::Command::Kind::Tap) {
      PlayScript({c}).Run(TestGame::kFrame, false);  // the proof's waits and settles as they are
      continue;
    }
    SteerTo(game, engine::Camera::Main()->WorldToScreenPoint({c.point.x, c.point.y, 0}));
    if (HasFatalFailure()) return;
    Press(game, Key::Enter);
    ++taps;
  }
  EXPECT_EQ(taps, 4);
  EXPECT_EQ(PlayScript::Observe().state, "won");
}

// The same first level as a script of keys, as a player without a pointer plays it.
TEST(KeyboardPlay, AScriptOfKeysAloneWinsTheFirstLevel) {
  TestGame game;
  game.MarkDailyRewardClaimed();
  game.StartLevel(1);
  const char* keys =
      "key down    # shows the ring, on the left bolt\n"
      "key enter\n"
      "key up      # the hole above it\n"
      "key enter\n"
      "wait 1.5\n"
      "key down\n"
      "key right   # the right bolt\n"
      "key enter\n"
      "key up\n"
      "key enter\n"
      "wait 4\n";
  std::string error;
  const std::optional<PlayScript> script = PlayScript::Parse(keys, "keys", error);
  ASSERT_TRUE(script.has_value()) << error;
  EXPECT_EQ(script->Run(TestGame::kFrame).state, "won");
}

TEST(KeyboardPlay, AScriptNamesOnlyKeysTheGameKnows) {
  std::string error;
  EXPECT_FALSE(PlayScript::Parse("key space\n", "keys", error).has_value());
  EXPECT_EQ(error, "keys:1: key needs one of up, down, left, right, enter, escape");
  EXPECT_FALSE(PlayScript::Parse("key up down\n", "keys", error).has_value());
  EXPECT_EQ(error, "keys:1: unexpected \"down\"");
}

TEST(KeyboardPlay, EscapeOpensTheSettingsAndClosesThem) {
  TestGame game;
  game.MarkDailyRewardClaimed();
  game.StartLevel(2);
  EXPECT_EQ(KeyboardFocus::OpenScreen(), nullptr);
  Press(game, Key::Escape);
  game.Advance(0.5f);
  ASSERT_EQ(KeyboardFocus::OpenScreen(), game.Gm().SettingsPanel.Get());
  // The ring goes over the screen's buttons only.
  const std::vector<KeyboardFocus::Target> targets = KeyboardFocus::Targets();
  EXPECT_GE(targets.size(), 2u);
  for (const KeyboardFocus::Target& t : targets) {
    const engine::Node* n = t.node;
    while (n && n != game.Gm().SettingsPanel.Get()) n = n->Parent();
    EXPECT_NE(n, nullptr) << t.node->Name() << " is not on the settings screen";
  }
  Press(game, Key::Escape);
  game.Advance(1.0f);
  EXPECT_EQ(KeyboardFocus::OpenScreen(), nullptr);
}

}  // namespace
