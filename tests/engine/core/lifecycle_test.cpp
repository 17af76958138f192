#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "support/test_engine.h"

using engine::Node;
using engine::Ref;

namespace {

// The list lives outside the components so that OnDisable and OnDestroy entries outlast the
// component that wrote them. SetUp empties it, because it is shared between tests.
std::vector<std::string> g_events;

class Recorder : public engine::Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void Awake() override { g_events.push_back(id_ + ".Awake"); }
  void OnEnable() override { g_events.push_back(id_ + ".OnEnable"); }
  void Start() override { g_events.push_back(id_ + ".Start"); }
  // Updates are counted instead of logged, which keeps the event lists independent of how many
  // frames a test runs.
  void Update() override { ++updates; }
  void OnDisable() override { g_events.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(id_ + ".OnDestroy"); }
  int updates = 0;

 private:
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  // GoogleTest builds a new fixture for each test, so nodes and scenes do not carry over.
  testing_support::TestEngine game;
};

TEST_F(LifecycleTest, TreeBuiltInBatchWakesOnlyWhenComplete) {
  Node* root;
  {
    // The batch holds back the wake-up calls until its destructor runs at the closing brace, which
    // is why the block ends before the events are compared.
    engine::Engine::LifecycleBatch batch;
    root = Node::Create("root");
    root->AddComponent<Recorder>("a");
    Node* child = Node::Create("child", root);
    child->AddComponent<Recorder>("b");
    EXPECT_TRUE(g_events.empty()) << "nothing wakes while the tree is being built";
  }
  // The parent comes before the child, and each component gets Awake and OnEnable together; it is
  // not one round of Awake followed by one of OnEnable.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  g_events.clear();
  game.Step();
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Start", "b.Start"}));
  game.Step(2);
  // One frame and then two make 3 updates, so the frame that ran Start also ran Update.
  EXPECT_EQ(root->GetComponent<Recorder>()->updates, 3) << "Start precedes the first Update in the same frame";
}

TEST_F(LifecycleTest, ActivatingASubtreeWakesInactiveComponentsOnce) {
  Node* root = Node::Create("root");
  root->SetActive(false);
  Node* child = Node::Create("child", root);
  auto* rec = child->AddComponent<Recorder>("c");
  EXPECT_TRUE(g_events.empty()) << "no Awake under an inactive parent";
  game.Step();
  EXPECT_EQ(rec->updates, 0);

  root->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  root->SetActive(false);
  root->SetActive(true);
  // Toggling the parent repeats OnEnable and OnDisable, but Awake appears just once.
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
  game.Step();
  EXPECT_EQ(rec->updates, 1);
  // A child switched off on its own stays off when the parent toggles.
  child->SetActive(false);
  root->SetActive(false);
  root->SetActive(true);
  // Being active in the hierarchy takes the node's own flag as well as its ancestors', so the
  // parent's return is not enough.
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_FALSE(rec->IsActiveAndEnabled());
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotUpdate) {
  Node* n = Node::Create("n");
  // The batch is on the heap so that delete can end it in mid-test. It delays the wake-up until
  // the component is disabled; otherwise OnEnable could already be in the list.
  engine::Engine::LifecycleBatch* batch = new engine::Engine::LifecycleBatch();
  auto* rec = n->AddComponent<Recorder>("d");
  rec->SetEnabled(false);
  delete batch;
  EXPECT_EQ(g_events, (std::vector<std::string>{"d.Awake"}));
  game.Step();
  EXPECT_EQ(rec->updates, 0);
  rec->SetEnabled(true);
  game.Step();
  EXPECT_EQ(rec->updates, 1);
}

TEST_F(LifecycleTest, DestroyedObjectsCompareEqualToNoneThroughEveryReference) {
  Node* parent = Node::Create("parent");
  Node* child = Node::Create("child", parent);
  auto* rec = child->AddComponent<Recorder>("x");
  Ref<Node> parentRef(parent), childRef(child);
  Ref<Recorder> recRef(rec);
  // A reference through the base type and a copied reference must be cleared too, not just the one
  // made first.
  Ref<engine::Component> baseRef(rec);
  Ref<Recorder> copy = recRef;

  Node::Destroy(parent);
  EXPECT_NE(childRef, nullptr) << "end-of-frame destroy keeps the node for the rest of the frame";
  game.Step();
  EXPECT_EQ(parentRef, nullptr);
  EXPECT_EQ(childRef, nullptr) << "children die with their parent";
  EXPECT_EQ(recRef, nullptr);
  EXPECT_EQ(baseRef, nullptr);
  EXPECT_EQ(copy, nullptr);
  // Emptiness is checked in three ways: comparison with nullptr, conversion to bool and Get.
  EXPECT_FALSE(recRef);
  EXPECT_EQ(recRef.Get(), nullptr);
  EXPECT_EQ(g_events, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start", "x.OnDisable", "x.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyTimings) {
  struct Case {
    const char* name;
    std::function<void(Node*)> destroy;
    bool aliveAfterCall;
    int framesSurvived;  // whole frames after the call at whose end the node still exists
  };
  const std::vector<Case> cases = {
      {"immediate", [](Node* n) { Node::DestroyImmediate(n); }, false, 0},
      {"end of frame", [](Node* n) { Node::Destroy(n); }, true, 0},
      // 0.5 s at 1/64 s frames: due in the 32nd frame, so it survives the first 31.
      {"after 0.5 s", [](Node* n) { Node::Destroy(n, 0.5f); }, true, 31},
  };
  for (const auto& c : cases) {
    // A Ref is needed here, as a raw pointer would dangle once the node dies inside the loop.
    Ref<Node> ref(Node::Create(c.name));
    c.destroy(ref.Get());
    EXPECT_EQ(static_cast<bool>(ref), c.aliveAfterCall) << c.name;
    int survived = 0;
    // The bound of 100 frames turns a node that never dies into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 100 && ref; ++frame) {
      game.Step(1, 1.0f / 64.0f);
      // The check comes after the step, so the frame in which the node dies is not counted. With
      // the 0.5 s delay, 31/64 s is still too early and 32/64 s is due.
      if (ref) ++survived;
    }
    EXPECT_EQ(survived, c.framesSurvived) << c.name;
    EXPECT_EQ(ref, nullptr) << c.name;
  }
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsNode) {
  Node* n = Node::Create("n");
  auto* rec = n->AddComponent<Recorder>("r");
  Ref<Recorder> ref(rec);
  Node::Destroy(rec);
  // The component stays attached until the end of the frame, so the raw pointer can still be
  // compared here.
  EXPECT_EQ(n->GetComponent<Recorder>(), rec);
  game.Step();
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(n->Components().size(), 0u);
}

class SelfDestroyer : public engine::Component {
 public:
  // The component dies inside its own wake-up call, so the engine must not touch it after Awake
  // returns. The test therefore ignores what AddComponent returns.
  void Awake() override { Node::DestroyImmediate(this); }
  void Start() override { ADD_FAILURE() << "a component that destroyed itself in Awake must not start"; }
};

TEST_F(LifecycleTest, ComponentMayDestroyItselfInAwake) {
  Node* n = Node::Create("n");
  n->AddComponent<SelfDestroyer>();
  game.Step(2);
  EXPECT_EQ(n->GetComponent<SelfDestroyer>(), nullptr);
}

TEST_F(LifecycleTest, SceneReloadKeepsKeptNodesAndRebuildsTheRest) {
  int builds = 0;
  game.Get().RegisterScene(1, [&] {
    ++builds;
    Node::Create("level")->AddComponent<Recorder>("scene" + std::to_string(builds));
  });
  game.Get().LoadSceneNow(1);
  Node* kept = Node::Create("[Manager]");
  kept->AddComponent<Recorder>("kept");
  Node::DontDestroyOnLoad(kept);
  Ref<Node> keptRef(kept), levelRef(Node::Find("level"));
  game.Step();
  g_events.clear();

  game.Get().LoadScene(1);
  EXPECT_NE(levelRef, nullptr) << "a load requested in a frame happens at the end of that frame";
  game.Step();
  EXPECT_EQ(levelRef, nullptr);
  EXPECT_NE(keptRef, nullptr);
  EXPECT_EQ(Node::Find("/[Manager]"), kept);
  ASSERT_NE(Node::Find("level"), nullptr);
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"scene1.OnDisable", "scene1.OnDestroy", "scene2.Awake", "scene2.OnEnable"}));
  EXPECT_EQ(game.Get().ActiveSceneIndex(), 1);
}

TEST_F(LifecycleTest, LookupInDescendantsAndAcrossTheScene) {
  Node* root = Node::Create("root");
  Node* hidden = Node::Create("hidden", root);
  hidden->SetActive(false);
  hidden->AddComponent<Recorder>("h");
  Node::Create("shown", root)->AddComponent<Recorder>("s");
  // Lookups skip inactive nodes unless true is passed, while Find with a full path reaches the
  // hidden node as well.
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_EQ(Node::FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(Node::FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(Node::Find("/root/hidden"), hidden);
  EXPECT_EQ(root->FindChild("shown")->Path(), "/root/shown");
}

TEST(Transform, WorldAndLocalFollowTheParent) {
  testing_support::TestEngine game;
  Node* parent = Node::Create("p");
  parent->SetLocalPosition({10, 0, 1});
  parent->SetLocalEulerAngles({0, 0, 90});
  parent->SetLocalScale({2, 2, 1});
  Node* child = Node::Create("c", parent);
  child->SetLocalPosition({1, 0, 0});
  // Scale comes first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), turns 90
  // degrees about z to (0, 2, 0), and lands on (10, 2, 1).
  const engine::Vec3 world = child->Position();
  EXPECT_NEAR(world.x, 10, 1e-5);
  EXPECT_NEAR(world.y, 2, 1e-5);
  EXPECT_NEAR(world.z, 1, 1e-5);
  child->SetPosition({10, -4, 1});
  // The same steps backwards: minus the parent's position leaves (0, -4, 0), turning back gives
  // (-4, 0, 0), and halving gives -2.
  EXPECT_NEAR(child->LocalPosition().x, -2, 1e-5);
  EXPECT_NEAR(child->LocalPosition().y, 0, 1e-5);
  child->SetParent(nullptr);
  EXPECT_NEAR(child->Position().y, -4, 1e-5) << "world position stays when reparenting";
}

}  // namespace

namespace {

// Counts its frame starts; the first one may bring more systems along, as an audio system added
// on the first sound does.
struct CountingSystem : engine::EngineSystem {
  explicit CountingSystem(int spawn) : spawn(spawn) {}
  void BeginFrame() override {
    ++begins;
    // The count runs down to 0, so later frames add nothing, and the new systems get 0 so that
    // they add none themselves. The stored addresses require that a system stays in place when the
    // list grows.
    for (; spawn > 0; --spawn) spawned.push_back(&engine::Engine::Current().AddSystem<CountingSystem>(0));
  }
  std::vector<CountingSystem*> spawned;
  int spawn;
  int begins = 0;
};

TEST(EngineSystems, SystemsAddedWhileSystemsRunJoinTheSamePass) {
  testing_support::TestEngine engine;
  // Enough additions to move the system list in memory mid-walk.
  auto& first = engine.Get().AddSystem<CountingSystem>(40);
  engine.Step();
  EXPECT_EQ(first.begins, 1);
  ASSERT_EQ(first.spawned.size(), 40u);
  // Exactly 1 means that a newcomer was neither left for the next frame nor run twice in this one.
  for (CountingSystem* added : first.spawned) EXPECT_EQ(added->begins, 1);
}

}  // namespace
