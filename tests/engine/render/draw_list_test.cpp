#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "support/test_engine.h"

using engine::Node;
using engine::SortingGroup;
using engine::SpriteRenderer;

namespace {

class DrawListTest : public ::testing::Test {
 protected:
  Node* Sprite(const std::string& name, Node* parent, const std::string& layer, int order) {
    Node* n = Node::Create(name, parent);
    auto* r = n->AddComponent<SpriteRenderer>();
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return n;
  }
  Node* Group(const std::string& name, Node* parent, const std::string& layer, int order) {
    Node* n = Node::Create(name, parent);
    auto* g = n->AddComponent<SortingGroup>();
    g->sortingLayerName = layer;
    g->sortingOrder = order;
    return n;
  }
  std::vector<std::string> Order(const Node& root, const engine::DrawList::SkipRule& skip = nullptr) {
    engine::DrawList list;
    list.Clear();
    list.Add(root, skip);
    std::vector<std::string> names;
    for (const engine::Renderer* r : list.Sorted()) names.push_back(r->GetNode()->Name());
    return names;
  }

  testing_support::TestEngine game;
  Node* root = Node::Create("Root");
};

TEST_F(DrawListTest, SortsByLayerThenOrderThenSceneOrder) {
  Sprite("ui", root, "UI", -5);
  Sprite("default2", root, "Default", 2);
  Sprite("back", root, "Background", 100);
  Sprite("defaultTieA", root, "Default", 0);
  Sprite("defaultNeg", root, "Default", -1);
  Sprite("defaultTieB", root, "Default", 0);
  EXPECT_EQ(Order(*root),
            (std::vector<std::string>{"back", "defaultNeg", "defaultTieA", "defaultTieB", "default2", "ui"}));
}

TEST_F(DrawListTest, UnknownLayerSortsAsDefaultAndIsReported) {
  Sprite("fore", root, "Foreground", 0);
  Sprite("typo", root, "Defualt", 1);
  Sprite("default", root, "Default", 0);
  EXPECT_EQ(Order(*root), (std::vector<std::string>{"default", "typo", "fore"}));
  EXPECT_TRUE(game.Logged("Defualt"));
}

TEST_F(DrawListTest, SortingGroupDrawsItsSubtreeTogetherAtItsOwnOrder) {
  // Plank A (group order 1) holds a bolt at order 50; plank B (group order 2) has its wood at
  // order 0. Without groups the bolt would cover B; with them all of A is below all of B.
  Node* a = Group("A", root, "Default", 1);
  Sprite("A.wood", a, "Default", 0);
  Sprite("A.bolt", a, "Default", 50);
  Node* b = Group("B", root, "Default", 2);
  Sprite("B.wood", b, "Default", 0);
  Sprite("loose", root, "Default", 1);  // same order as group A, later in the scene
  EXPECT_EQ(Order(*root), (std::vector<std::string>{"A.wood", "A.bolt", "loose", "B.wood"}));
}

TEST_F(DrawListTest, NestedGroupsSortInsideTheirParentGroup) {
  Node* outer = Group("outer", root, "Default", 0);
  Node* inner = Group("inner", outer, "Default", -1);
  Sprite("inner.x", inner, "UI", 9);  // a layer inside a group only orders it within the group
  Sprite("outer.y", outer, "Default", 0);
  Sprite("after", root, "Default", 5);
  EXPECT_EQ(Order(*root), (std::vector<std::string>{"inner.x", "outer.y", "after"}));
}

TEST_F(DrawListTest, GroupOnALaterLayerMovesItsSpritesThere) {
  Node* g = Group("g", root, "UI", 0);
  Sprite("g.sprite", g, "Background", 0);
  Sprite("fore", root, "Foreground", 999);
  EXPECT_EQ(Order(*root), (std::vector<std::string>{"fore", "g.sprite"}));
}

TEST_F(DrawListTest, InactiveDisabledAndSkippedAreLeftOut) {
  Sprite("shown", root, "Default", 0);
  Sprite("inactive", root, "Default", 0)->SetActive(false);
  Node* parentOff = Node::Create("parentOff", root);
  Sprite("childOfInactive", parentOff, "Default", 0);
  parentOff->SetActive(false);
  Sprite("disabled", root, "Default", 0)->GetComponent<SpriteRenderer>()->SetEnabled(false);
  Node* disabledGroup = Group("disabledGroup", root, "Default", 100);
  disabledGroup->GetComponent<SortingGroup>()->SetEnabled(false);
  Sprite("underDisabledGroup", disabledGroup, "Default", -1);  // sorts on its own order
  Node* canvas = Node::Create("canvas", root);
  Sprite("onCanvas", canvas, "Default", 0);
  const auto skip = [](const Node& n) { return n.Name() == "canvas"; };
  EXPECT_EQ(Order(*root, skip), (std::vector<std::string>{"underDisabledGroup", "shown"}));
}

TEST_F(DrawListTest, ReusedListForgetsThePreviousFrame) {
  Sprite("a", root, "Default", 0);
  engine::DrawList list;
  list.Add(*root);
  EXPECT_EQ(list.Sorted().size(), 1u);
  list.Clear();
  EXPECT_TRUE(list.Empty());
  list.Add(*root);
  list.Add(*root);
  EXPECT_EQ(list.Sorted().size(), 2u);
}

}  // namespace

namespace {

class PlankOrderTest : public DrawListTest {};

TEST_F(PlankOrderTest, PlanksBoltsStayWithItWhenAnotherPlanksOrderLiesBetween) {
  // The bolts' own order (5) is above every plank's; the groups still draw plank by plank, and
  // whatever sorts between two planks comes between their blocks, not inside one.
  Node* low = Group("low", root, "Default", 1);
  Sprite("low.wood", low, "Default", 0);
  Sprite("low.bolt", low, "Default", 5);
  Node* high = Group("high", root, "Default", 3);
  Sprite("high.wood", high, "Default", 0);
  Sprite("high.bolt", high, "Default", 5);
  Node* middle = Group("middle", root, "Default", 2);
  Sprite("middle.wood", middle, "Default", 0);
  Sprite("looseAtTwo", root, "Default", 2);
  EXPECT_EQ(Order(*root),
            (std::vector<std::string>{"low.wood", "low.bolt", "middle.wood", "looseAtTwo", "high.wood", "high.bolt"}));
}

// What the win screen does to its copy of the level before showing it under the UI: every
// renderer and group moves to "Default" and 251 orders up.
void ShiftForPreview(Node* level) {
  for (auto* r : level->GetComponentsInChildren<engine::Renderer>(true)) {
    r->sortingLayerName = "Default";
    r->sortingOrder += 251;
  }
  for (auto* g : level->GetComponentsInChildren<SortingGroup>(true)) {
    g->sortingLayerName = "Default";
    g->sortingOrder += 251;
  }
}

TEST_F(PlankOrderTest, ShiftingALevelForThePreviewKeepsItsOrder) {
  // A level's pieces all share one layer; whichever it is, the shifted copy draws in the same
  // order as the original.
  for (const std::string layer : {"Default", "Background", "Foreground", "UI"}) {
    SCOPED_TRACE(layer);
    Node* level = Node::Create("Level " + layer, root);
    Sprite("hole.a", level, layer, 1);
    Sprite("hole.b", level, layer, 1);
    Node* top = Group("plank.top", level, layer, 4);
    Sprite("top.wood", top, layer, 0);
    Sprite("top.lock", top, layer, 60);
    Node* under = Group("plank.under", level, layer, -2);
    Sprite("under.wood", under, layer, 0);
    Node* nested = Group("under.nested", under, layer, -1);  // groups inside groups move too
    Sprite("nested.mark", nested, layer, 9);
    Sprite("bolt", level, layer, 5);
    Sprite("key", level, layer, 30);
    const std::vector<std::string> before = Order(*level);
    ASSERT_EQ(before.size(), 8u);
    ShiftForPreview(level);
    EXPECT_EQ(Order(*level), before);
    // The shift did happen: its lowest piece (-2 before) now sorts after a Default sprite at 248.
    Sprite("belowTheCopy", level, "Default", 248);
    EXPECT_EQ(Order(*level).front(), "belowTheCopy");
  }
}

}  // namespace
