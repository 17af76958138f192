// Sound effects: loaded once per path (failures too), played on pooled children a frame later,
// released on game time, and kept in a pool of at most `soundsOpacity` children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/audio_manager_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/time.h"

using engine::AudioSource;
using engine::Node;
using engine::Ref;
using engine::Time;

namespace {

using SoundEffectsTest = testing_support::AudioManagerFixture;

// "Audio/Short" lasts 0.25 s; its object is released 0.5 s after that, counted from the frame it
// starts playing in: 0.75 s = 48 frames.
constexpr int kShortReleaseFrames = 48;

// Follows one effect through its whole life. Frame 1 starts it, the clip runs out 16 frames later,
// and the object keeps its name and clip until 48 frames after the start. Only then is it renamed
// "0" and free for another effect.
TEST_F(SoundEffectsTest, PlaysOnANamedChildFromTheNextFrameAndReturnsItToThePool) {
  AudioSource* source = Manager().PlaySoundEffect("Audio/Short", 1, 0, true);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->GetNode()->Parent(), Manager().GetNode());
  EXPECT_EQ(source->GetNode()->Name(), "Audio/Short");
  EXPECT_EQ(source->Clip()->Name(), "Audio/Short");
  EXPECT_FALSE(source->IsPlaying()) << "playing starts in a following frame";
  EXPECT_FALSE(source->Loop());
  EXPECT_EQ(source->Pitch(), 1.0f);

  Step();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(AudibleVoices(), 1u);
  // With the start frame before it this makes 48 frames in all, one short of the release.
  Step(kShortReleaseFrames - 1);
  EXPECT_FALSE(source->IsPlaying()) << "the clip itself ended long ago";
  EXPECT_EQ(source->GetNode()->Name(), "Audio/Short") << "held until half a second after the clip";
  Step();
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"0"}));
  // A pooled object lets go of its clip, so waiting in the pool does not keep the sound in memory.
  EXPECT_EQ(source->Clip(), nullptr);
}

TEST_F(SoundEffectsTest, TheNextEffectTakesTheFirstFreeChildInOrder) {
  // The nodes are remembered in order of creation, so that reuse can be checked by identity and
  // not just by name.
  std::vector<Ref<Node>> nodes;
  for (int i = 0; i < 3; ++i) nodes.emplace_back(Manager().PlaySoundEffect("Audio/Short")->GetNode());
  // One frame to start and 48 to release, after which all three children are free at the same
  // time.
  Step(kShortReleaseFrames + 1);
  ASSERT_EQ(ChildNames(), (std::vector<std::string>{"0", "0", "0"}));

  AudioSource* first = Manager().PlaySoundEffect("Audio/Second", 0.5f);
  AudioSource* second = Manager().PlaySoundEffect("Audio/Short");
  EXPECT_EQ(first->GetNode(), nodes[0].Get());
  EXPECT_EQ(second->GetNode(), nodes[1].Get());
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Audio/Second", "Audio/Short", "0"}));
  EXPECT_FLOAT_EQ(first->Volume(), 0.5f) << "a pooled source takes the new call's settings";
}

TEST_F(SoundEffectsTest, ThePoolKeepsAtMostSoundsOpacityChildren) {
  struct Case {
    int opacity;
    int effects;
    size_t pooled;
  };
  // A release destroys its object while the manager has more children than the limit.
  for (const Case c :
       {Case{20, 1, 1}, Case{20, 20, 20}, Case{20, 21, 20}, Case{20, 25, 20}, Case{2, 5, 2}, Case{0, 3, 0}}) {
    SCOPED_TRACE(testing::Message() << c.effects << " effects, limit " << c.opacity);
    Manager().StopAll();
    Manager().soundsOpacity = c.opacity;
    for (int i = 0; i < c.effects; ++i) Manager().PlaySoundEffect("Audio/Short");
    EXPECT_EQ(ChildNames().size(), static_cast<size_t>(c.effects));
    Step(kShortReleaseFrames + 1);
    EXPECT_EQ(ChildNames(), std::vector<std::string>(c.pooled, "0"));
  }
}

TEST_F(SoundEffectsTest, AMissingClipWarnsEveryTimeButIsLookedForOnce) {
  EXPECT_EQ(Manager().PlaySoundEffect("Audio/Nope"), nullptr);
  WriteClip("Audio/Nope", 0.25f);  // too late: the miss is remembered
  EXPECT_EQ(Manager().PlaySoundEffect("Audio/Nope"), nullptr);
  // The remembered miss saves the search but not the warning: two calls give two lines.
  EXPECT_EQ(game.CountLogged("Sound not found: Audio/Nope"), 2);
  EXPECT_TRUE(ChildNames().empty());
}

TEST_F(SoundEffectsTest, AFoundClipIsServedFromTheCache) {
  AudioSource* first = Manager().PlaySoundEffect("Audio/Short");
  // With the file gone, the second call can only get its clip from memory.
  RemoveClip("Audio/Short");
  AudioSource* second = Manager().PlaySoundEffect("Audio/Short");
  ASSERT_NE(second, nullptr) << "no second load";
  EXPECT_EQ(second->Clip(), first->Clip());
}

TEST_F(SoundEffectsTest, TheSearchPathPrefixesLoadsButNotNames) {
  // The prefix is joined to the path for loading only, so "Short" finds "Audio/Short" while the
  // child and the clip are called "Short".
  Manager().searchPath = "Audio/";
  AudioSource* source = Manager().PlaySoundEffect("Short");
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->GetNode()->Name(), "Short");
  EXPECT_EQ(source->Clip()->Name(), "Short");

  // The last argument turns the prefix off. The clip found a moment ago under the same short name
  // does not answer for the unprefixed path, so this call misses.
  EXPECT_EQ(Manager().PlaySoundEffect("Short", 1, 0, false), nullptr);
  EXPECT_TRUE(game.Logged("Sound not found: Short"));
}

TEST_F(SoundEffectsTest, NothingIsCreatedWhenTheListenerIsAllButSilentOrLoadingIsOff) {
  auto clip = engine::AudioClip::Load("Audio/Short");
  // The limit lies at 0.01: a listener at 0.009 gets no effect from either the path or the clip
  // form, while exactly 0.01 is enough.
  engine::AudioListener::SetVolume(0.009f);
  EXPECT_EQ(Manager().PlaySoundEffect("Audio/Short"), nullptr);
  EXPECT_EQ(Manager().PlaySoundEffect(clip), nullptr);
  engine::AudioListener::SetVolume(0.01f);
  EXPECT_NE(Manager().PlaySoundEffect(clip), nullptr);

  Manager().loadPath = AudioManager::LoadPath::StreamingAssets;
  EXPECT_EQ(Manager().PlaySoundEffect("Audio/Second"), nullptr);
  // The one child comes from the call at 0.01; the refused calls before and after it left none
  // behind.
  EXPECT_EQ(ChildNames().size(), 1u);
  EXPECT_FALSE(game.Logged("Sound not found")) << "loading is off, nothing is missing";
}

TEST_F(SoundEffectsTest, DelayAndReleaseCountGameTimeOnly) {
  // Scaled time stands still from before the first call, so neither the delay nor the release wait
  // can use up the three seconds that follow.
  Time::SetTimeScale(0);
  AudioSource* delayed = Manager().PlaySoundEffect("Audio/Short", 1, 0.5f);
  AudioSource* prompt = Manager().PlaySoundEffect("Audio/Second");
  Advance(3.0f);
  EXPECT_FALSE(delayed->IsPlaying()) << "a paused game holds the delay";
  EXPECT_EQ(prompt->GetNode()->Name(), "Audio/Second")
      << "a zero delay plays in the next frame, but the release waits for game time";

  Time::SetTimeScale(1);
  // The delay of 0.5 s is 32 frames. After 31 frames 0.484 s have passed and the effect is still
  // waiting; the next frame starts it.
  Step(31);
  EXPECT_FALSE(delayed->IsPlaying());
  Step();
  EXPECT_TRUE(delayed->IsPlaying());
  EXPECT_EQ(prompt->GetNode()->Name(), "Audio/Second");
  Step(96 - 32 - 1);  // 1.5 s of game time since the prompt one started
  EXPECT_EQ(prompt->GetNode()->Name(), "Audio/Second");
  Step();
  EXPECT_EQ(prompt->GetNode()->Name(), "0");
}

// One change of the sound volume has to reach effects, an inactive child and keyed music, but not
// the background music, which has a volume of its own.
TEST_F(SoundEffectsTest, SoundVolumeRelevelsEveryChildButNotTheMusic) {
  Manager().PlayBgMusic("Audio/Tune");
  Manager().PlaySoundEffect("Audio/Short");
  AudioSource* pooled = Manager().PlaySoundEffect("Audio/Short");
  Step(kShortReleaseFrames + 1);
  AudioSource* quiet = Manager().PlaySoundEffect("Audio/Second", 0.25f);  // takes the first free child
  ASSERT_EQ(pooled->GetNode()->Name(), "0");
  AudioSource* hidden = Manager().PlaySoundEffect("Audio/Tune");
  hidden->GetNode()->SetActive(false);
  AudioSource* keyed = Manager().GetMusicByGUID(*Manager().PlayMusic("Audio/Tune", 0.5f));
  Step();

  // The new level replaces what each call asked for: quiet began at 0.25 and keyed at 0.5, yet
  // both read 0.6 afterwards, not 0.15 and 0.3.
  Manager().SetSoundVolume(0.6f);
  EXPECT_EQ(Manager().SoundVolume(), 0.6f);
  for (AudioSource* source : {pooled, quiet, hidden, keyed}) EXPECT_FLOAT_EQ(source->Volume(), 0.6f);
  // The music was started first, so its voice is the first in the list.
  EXPECT_FLOAT_EQ(backend->ActiveVoices().at(0).volume, 1.0f) << "the music's voice";
  EXPECT_FLOAT_EQ(Manager().BgMusicVolume(), 1.0f);

  // Later calls multiply again: 0.6 × 0.5 = 0.3.
  AudioSource* next = Manager().PlaySoundEffect("Audio/Short", 0.5f);
  EXPECT_FLOAT_EQ(next->Volume(), 0.3f) << "a new effect is sound volume × its own volume";
}

TEST_F(SoundEffectsTest, WithSoundOffEffectsStillPlayAtVolumeZero) {
  // Sound volume zero is no reason to skip an effect, unlike a listener that is all but silent:
  // the source is created and keeps its timing, only its voice is at zero.
  Manager().SetSoundVolume(0);
  AudioSource* source = Manager().PlaySoundEffect("Audio/Short");
  ASSERT_NE(source, nullptr);
  Step();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(backend->ActiveVoices().at(0).volume, 0.0f);
}

TEST_F(SoundEffectsTest, StopSoundEffectReleasesTheFirstMatchOnly) {
  AudioSource* first = Manager().PlaySoundEffect("Audio/Short");
  AudioSource* second = Manager().PlaySoundEffect("Audio/Short");
  AudioSource* other = Manager().PlaySoundEffect("Audio/Second");
  Step();
  Manager().StopSoundEffect("Short");  // names are matched by what they contain
  // Both of the first two names contain "Short", but only the earlier child is freed. It becomes
  // "0" in place, so the order of the others is unchanged.
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"0", "Audio/Short", "Audio/Second"}));
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_TRUE(other->IsPlaying());
  // A name that matches nothing leaves the two remaining effects sounding.
  Manager().StopSoundEffect("Audio/Missing");
  EXPECT_EQ(AudibleVoices(), 2u);
}

// The stopped sound would have been released in frame 49, counted from its call. The new effect
// takes the same object after frame 4 and runs for a second, so it is still playing at frame 52,
// when this test looks. A release that checked only the object, and not whose turn it is, would
// cut it short.
TEST_F(SoundEffectsTest, AnEarlierSoundsReleaseNeverCutsOffTheNextUserOfItsObject) {
  AudioSource* stopped = Manager().PlaySoundEffect("Audio/Short");
  Step(4);
  Manager().StopSoundEffect("Audio/Short");
  AudioSource* next = Manager().PlaySoundEffect("Audio/Second");
  ASSERT_EQ(next, stopped) << "the freed object is reused";
  // The stopped sound's sequence would have released its object now.
  Step(kShortReleaseFrames);
  EXPECT_TRUE(next->IsPlaying());
  EXPECT_EQ(next->GetNode()->Name(), "Audio/Second");
}

TEST_F(SoundEffectsTest, AnObjectDestroyedBehindTheManagersBackIsLeftAlone) {
  AudioSource* source = Manager().PlaySoundEffect("Audio/Short");
  // Destroyed before its first frame of playback, so the pending sequence meets a dead object at
  // its very first step.
  Node::DestroyImmediate(source->GetNode());
  Step(kShortReleaseFrames + 1);
  EXPECT_TRUE(ChildNames().empty());
  // The sequence must also come to an end by itself, not wait on for an object that is gone.
  EXPECT_EQ(game.Get().RunningRoutineCount(), 0u);
}

}  // namespace
