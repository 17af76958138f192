/*
 * Drives one toggle through simulated taps and direct setter calls, and compares its state, the
 * active flag of its checkmark node and the values its listener recorded. The fixture appends
 * notified values in order, so a silent change can be told apart from an announced one. The last
 * test clones the node and checks that the clone works on its own child and not on the original's.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using engine::Node;
using engine::Toggle;

namespace {

class ToggleTest : public ui_testing::UiTest {
 protected:
  ToggleTest() {
    Node* canvas = MakeCanvas("Canvas");
    Node* node = MakeImage(canvas, "music", {540, 960})->GetNode();
    check = MakeImage(node, "check", {100, 50}, {50, 50})->GetNode();
    toggle = node->AddComponent<Toggle>();
    toggle->graphic = check;
    toggle->onValueChanged.AddListener([this](bool on) { heard.push_back(on); });
  }

  Toggle* toggle;
  Node* check;
  std::vector<bool> heard;
};

TEST_F(ToggleTest, AClickFlipsItAndTellsTheListeners) {
  ASSERT_TRUE(toggle->IsOn());
  Tap({540, 960});
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(check->ActiveSelf());
  Tap({540, 960});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(check->ActiveSelf());
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, OnlyRealChangesAreHeard) {
  toggle->SetIsOn(true);
  EXPECT_TRUE(heard.empty()) << "already on";
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(check->ActiveSelf()) << "the checkmark follows even a silent change";
  // The silent change above left the toggle off, so this call is a real change and gives the
  // single entry heard.
  toggle->SetIsOn(true);
  EXPECT_EQ(heard, (std::vector<bool>{true}));
}

TEST_F(ToggleTest, ANonInteractableToggleIgnoresClicks) {
  toggle->interactable = false;
  Tap({540, 960});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(heard.empty());
}

TEST_F(ToggleTest, ACopyDrivesItsOwnCheckmarkAndStartsWithoutListeners) {
  // This second reference also points at the child, so the copy has to redirect both of them into
  // its own subtree.
  toggle->targetGraphic = check->GetComponent<engine::Image>();
  Node* copy = Node::Instantiate(*toggle->GetNode(), toggle->GetNode()->Parent());
  auto* copied = copy->GetComponent<Toggle>();
  Node* copiedCheck = copy->FindChild("check");
  ASSERT_NE(copiedCheck, nullptr);
  EXPECT_EQ(copied->graphic, copiedCheck);
  EXPECT_EQ(copied->TargetGraphic(), copiedCheck->GetComponent<engine::Image>());
  EXPECT_EQ(copied->onValueChanged.ListenerCount(), 0u);
  copied->SetIsOn(false);
  EXPECT_FALSE(copiedCheck->ActiveSelf());
  EXPECT_TRUE(check->ActiveSelf());
}

}  // namespace
