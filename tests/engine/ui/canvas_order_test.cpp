#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui_fixture.h"

using engine::Canvas;
using engine::Node;

namespace {

// Runs `action` in its Update and reads the draw order in its LateUpdate: what the rest of the
// frame sees after the action (by name: a canvas seen may be gone once the frame ends).
class FrameProbe : public engine::Component {
 public:
  std::function<void()> action;
  std::vector<std::string> seenLater;
  void Update() override {
    if (action) action();
    action = nullptr;
  }
  void LateUpdate() override {
    seenLater.clear();
    for (const Canvas* c : Canvas::InDrawOrder()) seenLater.push_back(c->GetNode()->Name());
  }
};

class CanvasOrderTest : public ui_testing::UiTest {
 protected:
  static std::vector<std::string> Names(const std::vector<Canvas*>& canvases) {
    std::vector<std::string> names;
    for (const Canvas* c : canvases) names.push_back(c->GetNode()->Name());
    return names;
  }
  static std::vector<std::string> DrawOrder() { return Names(Canvas::InDrawOrder()); }
  static Canvas* CanvasOf(Node* node) { return node->GetComponent<Canvas>(); }
  using Order = std::vector<std::string>;
};

TEST_F(CanvasOrderTest, FollowsSortingOrdersAsTheyChange) {
  Node* a = MakeCanvas("A", 5);
  MakeCanvas("B", 0);
  Node* c = MakeCanvas("C", 10);
  EXPECT_EQ(DrawOrder(), (Order{"B", "A", "C"}));
  CanvasOf(c)->SetSortingOrder(-3);
  EXPECT_EQ(DrawOrder(), (Order{"C", "B", "A"}));
  CanvasOf(a)->SetSortingOrder(0);
  EXPECT_EQ(DrawOrder(), (Order{"C", "A", "B"})) << "an equal order follows scene order: A is the earlier root";
  CanvasOf(a)->SetSortingOrder(0);
  EXPECT_EQ(DrawOrder(), (Order{"C", "A", "B"}));
}

TEST_F(CanvasOrderTest, EqualOrdersFollowTheSceneAsItIsRearranged) {
  Node* holder = Node::Create("Holder");
  Node* first = Node::Create("First", holder);
  first->AddComponent<Canvas>();
  Node* second = Node::Create("Second", holder);
  second->AddComponent<Canvas>();
  MakeCanvas("Root");
  EXPECT_EQ(DrawOrder(), (Order{"First", "Second", "Root"}));
  second->SetAsFirstSibling();
  EXPECT_EQ(DrawOrder(), (Order{"Second", "First", "Root"}));
  first->SetParent(nullptr);
  EXPECT_EQ(DrawOrder(), (Order{"Second", "Root", "First"})) << "a new root comes last";
  Node::DontDestroyOnLoad(second);
  EXPECT_EQ(DrawOrder(), (Order{"Root", "First", "Second"})) << "kept trees come after the active scene's";
}

TEST_F(CanvasOrderTest, ACanvasInsideAnotherIsDrawnWithItUntilTakenOut) {
  Node* outer = MakeCanvas("Outer", 1);
  Node* inner = MakeCanvas("Inner", 7);
  EXPECT_EQ(DrawOrder(), (Order{"Outer", "Inner"}));
  Node* panel = Node::Create("Panel", outer);
  inner->SetParent(panel);
  EXPECT_EQ(DrawOrder(), (Order{"Outer"}));
  inner->SetParent(nullptr);
  EXPECT_EQ(DrawOrder(), (Order{"Outer", "Inner"}));
  // A canvas that appears above a live one takes it in, even disabled; destroyed, it lets it go.
  Node* wrapper = Node::Create("Wrapper");
  inner->SetParent(wrapper);
  EXPECT_EQ(DrawOrder(), (Order{"Outer", "Inner"}));
  auto* wrapping = wrapper->AddComponent<Canvas>();
  EXPECT_EQ(DrawOrder(), (Order{"Wrapper", "Outer"})) << "drawn at the wrapper's own order, 0";
  wrapping->SetEnabled(false);
  EXPECT_EQ(DrawOrder(), (Order{"Outer"})) << "inside a disabled canvas: drawn with it, so not at all";
  Node::DestroyImmediate(wrapping);
  EXPECT_EQ(DrawOrder(), (Order{"Outer", "Inner"}));
}

TEST_F(CanvasOrderTest, DisabledAndHiddenCanvasesLeaveAndComeBackInPlace) {
  Node* a = MakeCanvas("A");
  Node* b = MakeCanvas("B");
  MakeCanvas("C");
  CanvasOf(a)->SetEnabled(false);
  b->SetActive(false);
  EXPECT_EQ(DrawOrder(), (Order{"C"}));
  b->SetActive(true);
  CanvasOf(a)->SetEnabled(true);
  EXPECT_EQ(DrawOrder(), (Order{"A", "B", "C"}));
  // Re-ordered while away: it comes back where the scene has it now.
  b->SetActive(false);
  Node* holder = Node::Create("Holder");
  b->SetParent(holder);
  b->SetActive(true);
  EXPECT_EQ(DrawOrder(), (Order{"A", "C", "B"}));
}

TEST_F(CanvasOrderTest, ACanvasDestroyedInAFrameLeavesAtTheFrameEndOrAtOnceWhenImmediate) {
  Node* a = MakeCanvas("A");
  Node* b = MakeCanvas("B");
  auto* probe = Node::Create("Probe")->AddComponent<FrameProbe>();
  game.Step();
  probe->action = [b] { Node::Destroy(b); };
  game.Step();
  EXPECT_EQ(probe->seenLater, (Order{"A", "B"})) << "still there until the frame's end";
  EXPECT_EQ(DrawOrder(), (Order{"A"}));
  probe->action = [a] { Node::DestroyImmediate(a); };
  game.Step();
  EXPECT_TRUE(probe->seenLater.empty());
  EXPECT_TRUE(DrawOrder().empty());
}

TEST_F(CanvasOrderTest, AnUnloadedScenesCanvasesGoAndKeptOnesStay) {
  engine::Engine& engine = game.Get();
  engine.RegisterScene(1, [] {
    MakeCanvas("Hud", 0);
    MakeCanvas("Top", 10);
  });
  engine.RegisterScene(2, [] { MakeCanvas("Menu", 0); });
  Node* kept = MakeCanvas("Kept", 0);
  Node::DontDestroyOnLoad(kept);
  engine.LoadSceneNow(1);
  EXPECT_EQ(DrawOrder(), (Order{"Hud", "Kept", "Top"}));
  engine.LoadSceneNow(2);
  EXPECT_EQ(DrawOrder(), (Order{"Menu", "Kept"}));
  // A load asked for in a frame happens at its end.
  engine.LoadScene(1);
  game.Step();
  EXPECT_EQ(DrawOrder(), (Order{"Hud", "Kept", "Top"}));
}

}  // namespace
