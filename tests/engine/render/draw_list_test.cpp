#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/draw_list.h"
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
