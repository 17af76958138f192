#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tween_fixture.h"

using engine::Node;
using engine::Ref;
using engine::Tweens;
using engine::Vec3;
using Events = std::vector<std::string>;

namespace {

class TweenLifetimeTest : public tween_testing::TweenFixture {};

class Counter : public engine::Component {
 public:
  int shown = 0;
};

// A sequence without a target of its own plays on past the death of one of its steps' targets.
TEST_F(TweenLifetimeTest, TweensOfADestroyedTargetEndQuietly) {
  struct Case {
    const char* name;
    void (*destroy)(Node*);
    Events events;
  };
  const Case cases[] = {
      // The frame's tweens play before its end-of-frame destruction.
      {"at the end of the frame", [](Node* n) { Node::Destroy(n); }, {"update@2", "after@3"}},
      {"at once", [](Node* n) { Node::DestroyImmediate(n); }, {"after@3"}},
      {"with its parent", [](Node* n) { Node::DestroyImmediate(n->Parent()); }, {"after@3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<Node> parent = Node::Create("Parent");
    Node* child = Node::Create("Child", parent);
    const long start = engine::Time::FrameCount();
    Tweens::Scale(child, 0.0f, 0.3f).OnUpdate(Record("update")).OnComplete(Record("done"));
    Tweens::Sequence().Append(Tweens::LocalMove(child, Vec3{1, 0, 0}, 0.3f)).AppendCallback(Record("after"));
    game.Step(1, 0.1f);
    events.clear();
    c.destroy(child);
    game.Step(5, 0.1f);
    Events expected;
    for (const auto& e : c.events) {
      const long frame = start + std::stol(e.substr(e.find('@') + 1));
      expected.push_back(e.substr(0, e.find('@') + 1) + std::to_string(frame));
    }
    EXPECT_EQ(events, expected);
    EXPECT_EQ(system.ActiveCount(), 0u);
    if (parent) Node::DestroyImmediate(parent);
  }
}

TEST_F(TweenLifetimeTest, ATweenMayDestroyItsOwnTargetFromItsCallback) {
  Tweens::Scale(node, 0.0f, 0.3f).OnUpdate([this] { Node::DestroyImmediate(node); }).OnComplete(Record("done"));
  game.Step(5, 0.1f);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(system.ActiveCount(), 0u);
}

// A counter tween tied to the component whose label it drives stops with the component.
TEST_F(TweenLifetimeTest, ATweenTiedToAComponentStopsWhenTheComponentGoes) {
  auto* counter = node->AddComponent<Counter>();
  Tweens::Value(0, 100, 0.5f, [counter](int v) { counter->shown = v; }).SetTarget(counter).OnComplete(Record("done"));
  game.Step(2, 0.1f);
  EXPECT_GT(counter->shown, 0);
  Node::DestroyImmediate(counter);
  game.Step(5, 0.1f);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(system.ActiveCount(), 0u);
}

// A scene reload destroys every node of the scene, and with them their tweens; a node kept
// across loads keeps its tween.
TEST_F(TweenLifetimeTest, SceneReloadEndsTheTweensOfTheOldScene) {
  game.Get().RegisterScene(1, [] {
    for (int i = 0; i < 10; ++i) Tweens::Scale(Node::Create("Piece"), 0.0f, 1.0f);
  });
  game.Get().LoadSceneNow(1);
  Node* kept = Node::Create("Kept");
  Node::DontDestroyOnLoad(kept);
  Tweens::Scale(kept, 0.0f, 0.5f).OnComplete(Record("kept"));
  game.Step(1, 0.1f);
  game.Get().LoadSceneNow(1);
  game.Step(4, 0.1f);
  EXPECT_EQ(events, (Events{"kept@5"}));
  EXPECT_EQ(system.ActiveCount(), 10u);
}

}  // namespace
