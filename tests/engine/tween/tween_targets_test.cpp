/*
 * Checks what tweens write to each kind of target: node positions, anchored positions, alpha,
 * volume and fill amount. Each test builds its target on the fixture's node, starts tweens, steps
 * the engine by a fixed frame time and compares values, in several tests at the halfway point as
 * well as the end. Linear easing keeps most of the halfway numbers simple fractions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tween_fixture.h"

using engine::Ease;
using engine::Node;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

namespace {

class TweenTargetsTest : public tween_testing::TweenFixture {
 protected:
  void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
  }
};

// The coin fly-in moves in the bar's local space; board pieces move in world space. Under a
// moved and scaled parent the two differ.
TEST_F(TweenTargetsTest, MoveIsInWorldSpaceAndLocalMoveInTheParents) {
  // With this parent, world = (10, 0, 0) + 2 * local. Both children start at local zero, which is
  // world (10, 0, 0).
  node->SetLocalPosition({10, 0, 0});
  node->SetLocalScale({2, 2, 2});
  Node* world = Node::Create("World", node);
  Node* local = Node::Create("Local", node);
  Tweens::Move(world, Vec3{14, 2, 0}, 0.5f).SetEase(Ease::Linear);
  Tweens::LocalMove(local, Vec3{1, 1, 0}, 0.5f).SetEase(Ease::Linear);
  game.Step(5, 0.05f);
  // Five frames of 0.05 s are half of 0.5 s, so x is midway between 10 and 14.
  ExpectNear(world->Position(), {12, 1, 0});
  game.Step(5, 0.05f);
  ExpectNear(world->Position(), {14, 2, 0});
  // The world end converts back as (14 - 10) / 2 = 2 and 2 / 2 = 1.
  ExpectNear(world->LocalPosition(), {2, 1, 0});
  ExpectNear(local->LocalPosition(), {1, 1, 0});
  ExpectNear(local->Position(), {12, 2, 0});
}

// The toast drifts up by 100 from its anchored position, pinned to its parent's top edge, and
// keeps the depth it was given.
TEST_F(TweenTargetsTest, AnchoredMoveWorksInAnchoredPositions) {
  node->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 800});
  Node* toast = Node::Create("Toast", node);
  auto* rect = toast->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 1}, {0.5f, 1});
  rect->SetAnchoredPosition({0, -220});
  // Sets only the depth; x and y are read back so that the anchored position just given stays as
  // it is.
  toast->SetLocalPosition({toast->LocalPosition().x, toast->LocalPosition().y, -18000});
  Tweens::AnchorPos(rect, rect->AnchoredPosition() + Vec2{0, 100}, 1.6f).SetEase(Ease::OutQuad);
  // 96 frames of 1/60 s make up the 1.6 s.
  game.Step(96);
  EXPECT_NEAR(rect->AnchoredPosition().x, 0, 1e-3f);
  EXPECT_NEAR(rect->AnchoredPosition().y, -120, 1e-3f);
  // The parent is 800 high and centred on its origin, so its top edge is at 400; the toast ends
  // 120 below it, at 280.
  ExpectNear(toast->LocalPosition(), {0, 400 - 120, -18000});
}

TEST_F(TweenTargetsTest, FadesMoveOnlyTheAlphaOrVolume) {
  auto* group = node->AddComponent<engine::CanvasGroup>();
  auto* image = node->AddComponent<engine::Image>();
  auto* source = node->AddComponent<engine::AudioSource>();
  image->color = {0.2f, 0.4f, 0.6f, 1.0f};
  source->SetVolume(0.8f);
  Tweens::Fade(group, 0.0f, 0.4f).SetEase(Ease::Linear);
  Tweens::Fade(image, 0.5f, 0.4f).SetEase(Ease::Linear);
  Tweens::Fade(source, 0.0f, 0.4f).SetEase(Ease::Linear);
  game.Step(2, 0.1f);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
  // Halfway from 1.0 to 0.5, while the volume below is halfway from 0.8 to 0.
  EXPECT_NEAR(image->color.a, 0.75f, 1e-5f);
  EXPECT_NEAR(source->Volume(), 0.4f, 1e-5f);
  game.Step(2, 0.1f);
  EXPECT_EQ(group->alpha, 0.0f);
  // Comparing the whole colour also shows that red, green and blue were left alone.
  EXPECT_EQ(image->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
  EXPECT_EQ(source->Volume(), 0.0f);
}

TEST_F(TweenTargetsTest, FillStaysWithinEmptyAndFullAndEndsOnTheNearerBound) {
  struct Case {
    float from, end;
    Ease::Kind ease;
    float halfway, last;
  };
  // The end value is limited before the motion starts: 0 to 1.5 plays as 0 to 1 and stands at 0.5
  // halfway, not 0.75. OutBack would be near 1.0877 halfway, so there the fill is held at 1.
  const Case cases[] = {
      {0.0f, 1.5f, Ease::Linear, 0.5f, 1.0f},
      {1.0f, -0.5f, Ease::Linear, 0.5f, 0.0f},
      {0.0f, 1.0f, Ease::OutBack, 1.0f, 1.0f},
  };
  auto* bar = node->AddComponent<engine::Image>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.end);
    bar->SetFillAmount(c.from);
    // Starting from the opposite bounds lets the first update replace both.
    float lowest = 1, highest = 0;
    Tweens::Fill(bar, c.end, 1.0f).SetEase(c.ease).OnUpdate([&] {
      lowest = std::min(lowest, bar->FillAmount());
      highest = std::max(highest, bar->FillAmount());
    });
    game.Step(10, 0.05f);
    EXPECT_NEAR(bar->FillAmount(), c.halfway, 1e-4f);
    game.Step(10, 0.05f);
    EXPECT_EQ(bar->FillAmount(), c.last);
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
  }
}

}  // namespace
