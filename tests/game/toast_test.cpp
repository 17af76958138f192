#include "screens/global_game_tip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layer_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/toast_template.h"
#include "support/test_engine.h"

namespace {

using engine::Node;
using engine::Ref;
using testing_support::TestEngine;

constexpr int kUiLayer = 5;
// 2.29 s of 1/60 s frames: the toast goes in the 138th frame, counting its first.
constexpr int kLifeFrames = 138;

class ToastTest : public ::testing::Test {
 protected:
  ToastTest() {
    game.Get().AddSystem<engine::TweenSystem>();
    ToastTemplate::Register();
  }

  static Node* MakeCanvas(const char* name) {
    Node* node = Node::Create(name);
    node->AddComponent<engine::Canvas>();
    return node;
  }
  static std::vector<GlobalGameTip*> Toasts() { return Node::FindObjectsOfType<GlobalGameTip>(); }
  // Sorted, so that the expected lists do not depend on the order in which the search finds the
  // toasts. The order is by character code, which puts "Saved" before "saved".
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (GlobalGameTip* tip : Toasts()) texts.push_back(tip->txtInfo->text);
    std::sort(texts.begin(), texts.end());
    return texts;
  }

  TestEngine game;
};

TEST_F(ToastTest, ShowsTheTextOnTheUiLayerAndLogsIt) {
  MakeCanvas("Canvas");
  GlobalGameTip* tip = GlobalGameTip::Show("Hello there");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(GlobalGameTip::instance, tip);
  EXPECT_EQ(tip->txtInfo->text, "Hello there");
  EXPECT_TRUE(game.Logged("Toast: Hello there"));

  Node* node = tip->GetNode();
  EXPECT_EQ(engine::LayerMask::NameToLayer("UI"), kUiLayer);
  EXPECT_EQ(node->Layer(), kUiLayer);
  EXPECT_EQ(node->GetChild(0)->Layer(), kUiLayer);
  EXPECT_EQ(node->LocalPosition(), (engine::Vec3{0, 220, 0}));
  EXPECT_EQ(node->LocalScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(ToastTest, TheVideoMessagesHaveTheirFixedTexts) {
  GlobalGameTip::ShowVideoNotReady();
  GlobalGameTip::ShowVideoFail();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"The video is not ready. Please try again.",
                                               "The video playback failed, please try again!"}));
}

TEST_F(ToastTest, GoesOnTheTopCanvasThenTheCanvasThenTheSceneRoot) {
  struct Case {
    bool canvas, topCanvas;
    const char* parent;  // null: the scene root
  };
  const Case cases[] = {
      {true, true, "TopCanvas"},
      {false, true, "TopCanvas"},
      {true, false, "Canvas"},
      {false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent ? c.parent : "root");
    TestEngine scene;
    scene.Get().AddSystem<engine::TweenSystem>();
    ToastTemplate::Register();
    if (c.canvas) MakeCanvas("Canvas");
    if (c.topCanvas) MakeCanvas("TopCanvas");
    GlobalGameTip* tip = GlobalGameTip::Show("Where am I?");
    ASSERT_NE(tip, nullptr);
    Node* parent = tip->GetNode()->Parent();
    if (c.parent) {
      ASSERT_NE(parent, nullptr);
      EXPECT_EQ(parent->Path(), std::string("/") + c.parent);
    } else {
      EXPECT_EQ(parent, nullptr);
    }
    EXPECT_EQ(tip->GetNode()->Layer(), kUiLayer);
    // Animated and gone on time wherever it is.
    scene.Step(kLifeFrames);
    EXPECT_TRUE(Toasts().empty());
  }
}

TEST_F(ToastTest, TheSameTextReplacesItselfWhileDifferentTextsStack) {
  MakeCanvas("Canvas");
  // A Ref compares equal to null once its object is destroyed, so it can be tested after the
  // second Show; a raw pointer would dangle.
  Ref<GlobalGameTip> first(GlobalGameTip::Show("Saved"));
  GlobalGameTip* second = GlobalGameTip::Show("Saved");
  EXPECT_EQ(first, nullptr) << "removed at once, not at the end of the frame";
  EXPECT_EQ(Toasts(), std::vector<GlobalGameTip*>{second});

  GlobalGameTip::Show("saved");  // ordinal: case matters
  GlobalGameTip::Show("Other");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Other", "Saved", "saved"}));
  // Only the latest toast is compared: "Saved" is no longer the latest, so it stacks.
  GlobalGameTip::Show("Saved");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Other", "Saved", "Saved", "saved"}));
}

TEST_F(ToastTest, AGoneToastIsNoReasonToRemoveAnother) {
  Ref<GlobalGameTip> first(GlobalGameTip::Show("Once"));
  game.Step(kLifeFrames);
  ASSERT_EQ(first, nullptr);
  EXPECT_EQ(GlobalGameTip::instance, nullptr);
  ASSERT_NE(GlobalGameTip::Show("Once"), nullptr);
  EXPECT_EQ(Toasts().size(), 1u);
}

// Frames are counted from the first Step: 1 + 14 = 15 frames is 0.25 s, 6 more make 21 (0.35 s),
// and 96 more make 117 (1.95 s). Another 138 - 118 = 20 reach frame 137, the last with a toast,
// and one more removes it. A change to any of these steps shifts every later check.
TEST_F(ToastTest, PopsInDriftsUpFadesAndGoesOnTheUnscaledClock) {
  MakeCanvas("Canvas");
  engine::Time::SetTimeScale(0);  // a screen is open
  Ref<GlobalGameTip> tip(GlobalGameTip::Show("Paused but alive"));
  Node* node = tip->GetNode();
  auto* rect = tip->GetComponent<engine::RectTransform>();
  auto* group = tip->GetComponent<engine::CanvasGroup>();
  // Read before any frame has run, so that the drift of 100 is measured from the resting place and
  // not from a position already in motion.
  const float startY = rect->AnchoredPosition().y;

  game.Step();  // the first frame: grows from nothing, in front of the rest
  EXPECT_LT(node->LocalScale().x, 0.5f);
  EXPECT_EQ(node->LocalPosition().z, -18000);
  float peak = 0;
  for (int frame = 1; frame < 15; ++frame) {  // to 0.25 s
    game.Step();
    peak = std::max(peak, node->LocalScale().x);
  }
  EXPECT_GT(peak, 1.0f) << "the pop-in overshoots";
  EXPECT_NEAR(node->LocalScale().x, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, startY);

  game.Step(6);  // to 0.35 s: the drift starts after a 0.1 s pause
  EXPECT_NEAR(rect->AnchoredPosition().y, startY, 1e-3f);
  game.Step(96);  // to 1.95 s
  EXPECT_NEAR(rect->AnchoredPosition().y, startY + 100, 1e-3f);
  EXPECT_NEAR(group->alpha, 1.0f, 1e-4f) << "the fade is about to start";
  EXPECT_EQ(node->LocalPosition().z, -18000);

  game.Step(kLifeFrames - 118);  // the frame before the end
  ASSERT_NE(tip, nullptr);
  EXPECT_GT(group->alpha, 0.0f);
  EXPECT_LT(group->alpha, 0.05f);
  game.Step();
  EXPECT_EQ(tip, nullptr);
  EXPECT_EQ(game.Get().GetClocks().time, 0.0) << "no game time passed";
}

TEST_F(ToastTest, AMissingTemplateShowsNothingButStillLogsTheMessage) {
  engine::Resources::UnregisterTemplate(GlobalGameTip::kTemplatePath);
  EXPECT_EQ(GlobalGameTip::Show("Nobody sees this"), nullptr);
  EXPECT_TRUE(Toasts().empty());
  EXPECT_TRUE(game.Logged("Toast: Nobody sees this"));
  EXPECT_TRUE(game.Logged("UI/GlobalGameTip"));
}

}  // namespace
