#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "support/test_engine.h"

using engine::Camera;
using engine::Node;

namespace {

Camera* MakeCamera(const std::string& name, bool tagged, Node* parent = nullptr) {
  Node* node = Node::Create(name, parent);
  if (tagged) node->SetTag("MainCamera");
  return node->AddComponent<Camera>();
}

// Runs `action` in its Update, then reads the main camera in its LateUpdate: what the rest of the
// frame sees after the action (by name: the camera seen may be gone once the frame ends).
class FrameProbe : public engine::Component {
 public:
  std::function<void()> action;
  std::string seenLater;
  void Update() override {
    if (action) action();
    action = nullptr;
  }
  void LateUpdate() override {
    const Camera* main = Camera::Main();
    seenLater = main ? main->GetNode()->Name() : "";
  }
};

class MainCameraTest : public ::testing::Test {
 protected:
  testing_support::TestEngine game;
};

TEST_F(MainCameraTest, IsTheFirstTaggedCameraInSceneOrderElseTheFirstCamera) {
  EXPECT_EQ(Camera::Main(), nullptr) << "no camera at all";
  Camera* plain = MakeCamera("Plain", false);
  EXPECT_EQ(Camera::Main(), plain) << "untagged, but the only one";
  Camera* tagged = MakeCamera("Tagged", true);
  Camera* laterTagged = MakeCamera("LaterTagged", true);
  EXPECT_EQ(Camera::Main(), tagged);
  // Scene order, not the order they were made: the later one moved in front of the first.
  laterTagged->GetNode()->SetParent(plain->GetNode());
  EXPECT_EQ(Camera::Main(), laterTagged) << "under the first root now, so met first";
  laterTagged->GetNode()->SetParent(nullptr);
  EXPECT_EQ(Camera::Main(), tagged) << "a root again, the last one";
  tagged->GetNode()->SetTag("Untagged");
  EXPECT_EQ(Camera::Main(), laterTagged) << "a tag is read when asked";
}

TEST_F(MainCameraTest, ADisabledOrHiddenCameraIsNotMain) {
  Camera* first = MakeCamera("First", true);
  Camera* second = MakeCamera("Second", true);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second);
  first->SetEnabled(true);
  EXPECT_EQ(Camera::Main(), first) << "enabled again, it takes its place in scene order back";
  first->GetNode()->SetActive(false);
  EXPECT_EQ(Camera::Main(), second);
  second->GetNode()->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  Node* holder = Node::Create("Holder");
  Node::Create("Inner", holder)->AddComponent<Camera>();
  holder->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr) << "a camera under an inactive parent";
  holder->SetActive(true);
  EXPECT_EQ(Camera::Main()->GetNode()->Name(), "Inner");
}

TEST_F(MainCameraTest, ACameraDestroyedInAFrameIsMainUntilTheFrameEndsOrAtOnceWhenImmediate) {
  Camera* first = MakeCamera("First", true);
  Camera* second = MakeCamera("Second", true);
  auto* probe = Node::Create("Probe")->AddComponent<FrameProbe>();
  game.Step();
  probe->action = [first] { Node::Destroy(first->GetNode()); };
  game.Step();
  EXPECT_EQ(probe->seenLater, "First") << "a destroy at the end of the frame leaves it in place till then";
  EXPECT_EQ(Camera::Main(), second) << "and gone after the frame";
  probe->action = [second] { Node::DestroyImmediate(second->GetNode()); };
  game.Step();
  EXPECT_EQ(probe->seenLater, "");
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(MainCameraTest, ALoadedSceneBringsItsOwnCameraAndAKeptOneStays) {
  engine::Engine& engine = game.Get();
  engine.RegisterScene(1, [] { MakeCamera("Scene1", true); });
  engine.RegisterScene(2, [] { MakeCamera("Scene2", true); });
  engine.LoadSceneNow(1);
  ASSERT_NE(Camera::Main(), nullptr);
  EXPECT_EQ(Camera::Main()->GetNode()->Name(), "Scene1");
  engine.LoadSceneNow(2);
  EXPECT_EQ(Camera::Main()->GetNode()->Name(), "Scene2") << "the first scene's camera went with it";
  // A camera kept across loads comes after the active scene's roots.
  Camera* kept = MakeCamera("Kept", true);
  Node::DontDestroyOnLoad(kept->GetNode());
  engine.LoadSceneNow(1);
  EXPECT_EQ(Camera::Main()->GetNode()->Name(), "Scene1");
  engine.RegisterScene(3, [] {});
  engine.LoadSceneNow(3);
  EXPECT_EQ(Camera::Main(), kept) << "the only camera left";
}

// A component that reads the main camera when it wakes, as an overlay lining up with it does.
class CameraReader : public engine::Component {
 public:
  Camera* seen = nullptr;
  void Awake() override { seen = Camera::Main(); }
};

TEST_F(MainCameraTest, ATreeBuiltInOneBatchFindsTheCameraBuiltBeforeItWhenItWakes) {
  CameraReader* reader = nullptr;
  Camera* camera = nullptr;
  {
    engine::Engine::LifecycleBatch batch;
    camera = MakeCamera("Camera", true);
    reader = Node::Create("Reader")->AddComponent<CameraReader>();
  }
  EXPECT_EQ(reader->seen, camera);
}

}  // namespace
