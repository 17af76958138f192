#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

using engine::CanvasGroup;
using engine::Color;
using engine::Image;
using engine::Node;

namespace {

TEST(FilledImage, FillAmountIsClampedToTheUnitRange) {
  testing_support::TestEngine game;
  auto* bar = Node::Create("Bar")->AddComponent<Image>();
  EXPECT_EQ(bar->FillAmount(), 1) << "an image starts full";
  struct Case {
    float given, kept;
  };
  const std::vector<Case> cases = {
      {0.25f, 0.25f},
      {0, 0},
      {1, 1},
      {-0.5f, 0},
      {1.7f, 1},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), 1},
  };
  for (const Case& c : cases) {
    bar->SetFillAmount(c.given);
    EXPECT_EQ(bar->FillAmount(), c.kept) << c.given;
  }
}

class GroupAlpha : public ui_testing::UiTest {};

TEST_F(GroupAlpha, NestedGroupsMultiplyAndOnlyLiveGroupsCount) {
  Node* canvas = MakeCanvas("Canvas");
  Node* outer = MakeRect(canvas, "outer", {540, 960}, {500, 500});
  Node* inner = MakeRect(outer, "inner", {250, 250}, {300, 300});
  Image* image = MakeImage(inner, "image", {150, 150});
  image->color = {1, 0.5f, 0.25f, 0.8f};

  auto* outerGroup = outer->AddComponent<CanvasGroup>();
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  outerGroup->alpha = 0.5f;
  innerGroup->alpha = 0.5f;
  // Both groups count: 0.5 * 0.5 = 0.25. The image's alpha then becomes 0.8 * 0.25 = 0.2.
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*image->GetNode()), 0.25f);
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*outer), 0.5f) << "a group does not reach up";
  EXPECT_EQ(image->EffectiveColor(), (Color{1, 0.5f, 0.25f, 0.2f}));

  innerGroup->SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*image->GetNode()), 0.5f);

  image->SetTint({0.5f, 0.5f, 0.5f, 0.5f});
  // The tint multiplies every channel, alpha included. With the inner group off, alpha is 0.8 *
  // 0.5 * 0.5 = 0.2, the same as before through different factors.
  EXPECT_EQ(image->EffectiveColor(), (Color{0.5f, 0.25f, 0.125f, 0.2f}));
}

}  // namespace
