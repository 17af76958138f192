// One manager per process: created on first use, kept across scene loads, and any second one
// removes itself.
#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "audio/audio_manager_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"

using engine::AudioSource;
using engine::Node;
using engine::Ref;

namespace {

using AudioManagerLifetimeTest = testing_support::AudioManagerFixture;

// The first call to Instance does the creating, and the second must return the same object. The
// values at the end are the defaults that a manager made this way starts with.
TEST_F(AudioManagerLifetimeTest, FirstUseCreatesTheManagerWithALoopingMusicSource) {
  AudioManager* manager = AudioManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(AudioManager::Instance(), manager);
  EXPECT_EQ(manager->GetNode()->Name(), "[AudioManager]");
  EXPECT_TRUE(manager->GetNode()->IsKeptAcrossLoads());
  AudioSource* music = manager->BgmAudioSource();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->GetNode(), manager->GetNode());
  EXPECT_TRUE(music->Loop());
  EXPECT_FALSE(music->PlayOnAwake());
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(manager->loadPath, AudioManager::LoadPath::Resources);
  EXPECT_EQ(manager->searchPath, "");
  EXPECT_EQ(manager->soundsOpacity, 20);
  EXPECT_EQ(manager->SoundVolume(), 1.0f);
}

TEST_F(AudioManagerLifetimeTest, SurvivesSceneLoadsWithItsMusicPlaying) {
  game.Get().RegisterScene(1, [] { Node::Create("Level"); });
  // A Ref turns null when its object is destroyed, so the check after the loads would notice a
  // lost manager.
  Ref<AudioManager> manager = AudioManager::Instance();
  manager->PlayBgMusic("Audio/Tune");
  Step(8);
  game.Get().LoadSceneNow(1);
  Step(8);
  // The same scene is loaded twice, so the manager has to survive leaving the scene it helped
  // replace as well as the one before it.
  game.Get().LoadSceneNow(1);
  ASSERT_TRUE(manager);
  EXPECT_EQ(AudioManager::Instance(), manager.Get());
  EXPECT_TRUE(manager->BgmAudioSource()->IsPlaying());
  // Two stretches of 8 frames at 1/64 s make 0.25 s; a restart at either load would leave a
  // smaller time.
  EXPECT_FLOAT_EQ(manager->BgmAudioSource()->Time(), 16 * kDt) << "the load did not restart the music";
}

TEST_F(AudioManagerLifetimeTest, ASecondManagerDestroysItsOwnObject) {
  AudioManager* first = AudioManager::Instance();
  Ref<Node> intruder = Node::Create("Intruder");
  intruder->AddComponent<AudioManager>();
  EXPECT_EQ(intruder->Name(), "Intruder") << "it never takes the manager's name";
  // Destruction takes effect by the end of the next frame, so the intruder's name can still be
  // read just before this step.
  Step();
  EXPECT_EQ(intruder, nullptr);
  EXPECT_EQ(AudioManager::Instance(), first);
  EXPECT_EQ(first->GetNode()->Name(), "[AudioManager]");
}

// Here the component is added by hand before anything calls Instance, so Instance must adopt it
// instead of creating another. The object is renamed and kept across loads just as a created one
// is, but its audio source is reused as it stands.
TEST_F(AudioManagerLifetimeTest, AManagerPlacedInASceneBecomesTheInstanceAndKeepsItsSource) {
  Node* placed = Node::Create("Sound");
  auto* existing = placed->AddComponent<AudioSource>();
  auto* manager = placed->AddComponent<AudioManager>();
  EXPECT_EQ(AudioManager::Instance(), manager);
  EXPECT_EQ(manager->BgmAudioSource(), existing);
  EXPECT_FALSE(existing->Loop()) << "a source that was already there keeps its settings";
  EXPECT_EQ(placed->Name(), "[AudioManager]");
  EXPECT_TRUE(placed->IsKeptAcrossLoads());
}

}  // namespace
