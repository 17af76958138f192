/*
 * Checks that a ButtonEffect gives the button on its node a click sound. The effect hooks itself
 * up during the first frame after it is added, and a clicked sound is counted after a further
 * step, so each test follows the order create, step, click, step. Sounds are read from a log that
 * lives beside the engine in every scene.
 */
#include "screens/button_effect.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "support/test_engine.h"
#include "tests/support/sound_log.h"

namespace {

using engine::Button;
using engine::Node;
using testing_support::SoundLog;
using testing_support::TestEngine;

struct ButtonScene {
  // A button with a click sound, hooked up by its first frame.
  Button* MakeButton(const std::string& audioPath = "") {
    Node* node = Node::Create("Button");
    auto* button = node->AddComponent<Button>();
    auto* effect = node->AddComponent<ButtonEffect>();
    // An empty path leaves the component's own default in place.
    if (!audioPath.empty()) effect->audioPath = audioPath;
    game.Step();
    return button;
  }
  // Clicks, then lets the sounds start.
  void Click(Button* button, int times = 1) {
    // Several clicks fall within one frame, with no step between them.
    for (int i = 0; i < times; ++i) button->OnPointerClick();
    game.Step();
  }

  TestEngine game;
  SoundLog sounds;
};

TEST(ButtonEffect, EveryClickPlaysTheButtonsSound) {
  struct Case {
    std::string audioPath;  // empty: as laid out by default
    std::string played;
  };
  for (const Case& c : {Case{"", "Audio/Button"}, Case{"Audio/Place", "Audio/Place"}}) {
    SCOPED_TRACE(c.played);
    // A fresh scene for each case, so the counts below cover that case alone.
    ButtonScene scene;
    Button* button = scene.MakeButton(c.audioPath);
    scene.game.Step();
    EXPECT_TRUE(scene.sounds.Started().empty()) << "silent until clicked";
    // Two clicks in one frame and one in the next must give three sounds, so clicks in the same
    // frame are not merged.
    scene.Click(button, 2);
    scene.Click(button);
    EXPECT_EQ(scene.sounds.Count(c.played), 3);
    EXPECT_EQ(scene.sounds.Started().size(), 3u);
  }
}

TEST(ButtonEffect, ANodeWithoutAButtonGetsNothing) {
  ButtonScene scene;
  Node* node = Node::Create("Plain");
  node->AddComponent<ButtonEffect>();
  scene.game.Step();
  // A button added after the first frame was not there for the hookup.
  scene.Click(node->AddComponent<Button>());
  EXPECT_TRUE(scene.sounds.Started().empty());
}

TEST(ButtonEffect, ACopiedButtonSoundsOncePerClick) {
  ButtonScene scene;
  Button* original = scene.MakeButton("Audio/Place");
  // The original is already hooked up when it is copied. A count of 1 after clicking the copy
  // shows that the copy neither doubles its own hookup nor triggers the original's.
  Node* copy = Node::Instantiate(*original->GetNode());
  scene.game.Step();
  scene.Click(copy->GetComponent<Button>());
  EXPECT_EQ(scene.sounds.Count("Audio/Place"), 1);
  scene.Click(original);
  EXPECT_EQ(scene.sounds.Count("Audio/Place"), 2);
}

TEST(ButtonEffect, ARemovedEffectLeavesTheButtonSilent) {
  ButtonScene scene;
  Button* button = scene.MakeButton();
  // The effect was hooked up in MakeButton, so its removal has to take the click sound away again
  // before the next click.
  Node::DestroyImmediate(button->GetComponent<ButtonEffect>());
  scene.Click(button);
  EXPECT_TRUE(scene.sounds.Started().empty());
}

}  // namespace
