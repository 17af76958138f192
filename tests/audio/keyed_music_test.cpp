// Keyed music: sources registered under a fresh GUID and their path, stopped by either key, and
// released by the fixed-step cleanup once a one-shot has finished.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/audio_manager_fixture.h"
#include "audio/guid.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/time.h"

using engine::AudioSource;
using engine::Node;

namespace {

using KeyedMusicTest = testing_support::AudioManagerFixture;

// The whole string has to match, so upper-case digits, braces or stray characters around the GUID
// fail. The pattern is static because building a regex is slow and the loop below checks a
// thousand texts.
bool IsGuidText(const std::string& text) {
  static const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  return std::regex_match(text, form);
}

// Checks each text for its shape and two fixed digits, then checks the whole batch for repeats.
TEST(Guid, TextIsTheStandardLowerCaseFormAndNeverRepeats) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string guid = Guid::NewText();
    ASSERT_TRUE(IsGuidText(guid)) << guid;
    // The first two groups and their hyphens take 8+1+4+1 = 14 characters, so index 14 is the
    // first digit of the third group. Index 19 is likewise the first digit of the fourth.
    EXPECT_EQ(guid[14], '4') << "version 4: random";
    EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos) << "RFC 4122 variant";
    seen.insert(guid);
  }
  // A set drops duplicates, so its size reaches 1000 only if no two calls gave the same text.
  EXPECT_EQ(seen.size(), 1000u);
}

// No frame is stepped between the call and the checks, so the source must already be playing when
// PlayMusic returns. A pooled sound effect, in contrast, waits for a following frame.
TEST_F(KeyedMusicTest, PlaysAtOnceOnAChildNamedAfterItsGuid) {
  // Set before the music starts so that both factors count: 0.5 × 0.5 = 0.25.
  Manager().SetSoundVolume(0.5f);
  const auto guid = Manager().PlayMusic("Audio/Tune", 0.5f, false);
  ASSERT_TRUE(guid);
  EXPECT_TRUE(IsGuidText(*guid)) << *guid;
  AudioSource* source = Manager().GetMusicByGUID(*guid);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(Manager().GetMusicByPath("Audio/Tune"), source);
  EXPECT_EQ(source->GetNode()->Name(), "Music_" + *guid);
  EXPECT_EQ(source->GetNode()->Parent(), Manager().GetNode());
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FALSE(source->Loop());
  EXPECT_FLOAT_EQ(source->Volume(), 0.25f) << "sound volume × the call's volume";
}

TEST_F(KeyedMusicTest, AskingForAPathThatIsRegisteredReusesItsSource) {
  const auto guid = Manager().PlayMusic("Audio/Tune");
  // Half a second of playback makes a restart visible: the position would read 0 instead of 0.5 if
  // the second call had begun the clip again.
  Advance(0.5f);
  EXPECT_EQ(Manager().PlayMusic("Audio/Tune"), guid) << "still playing: same GUID, nothing new";
  EXPECT_FLOAT_EQ(Manager().GetMusicByGUID(*guid)->Time(), 0.5f);
  EXPECT_EQ(ChildNames().size(), 1u);

  // A looping source is never cleaned up, so a stopped one waits under its keys to be played again.
  AudioSource* source = Manager().GetMusicByGUID(*guid);
  source->Stop();
  // The reused source takes the settings of the new call: it looped before and is now a one-shot
  // under the same GUID.
  EXPECT_EQ(Manager().PlayMusic("Audio/Tune", 1, false), guid);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FALSE(source->Loop());
}

// Without a path there is nothing to find an earlier source by, so the same clip played twice gets
// two GUIDs and two children. Each of them has to be stopped by its own GUID.
TEST_F(KeyedMusicTest, EachClipCallIsANewKey) {
  auto clip = engine::AudioClip::Load("Audio/Tune");
  const auto first = Manager().PlayMusic(clip);
  const auto second = Manager().PlayMusic(clip);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(ChildNames().size(), 2u);
  EXPECT_EQ(Manager().GetMusicByPath("Audio/Tune"), nullptr) << "the clip form registers no path";
  // The typed null picks the clip overload, which answers with an empty result.
  EXPECT_FALSE(Manager().PlayMusic(std::shared_ptr<engine::AudioClip>()));
}

TEST_F(KeyedMusicTest, MissingMusicOrLoadingOffGivesNoKey) {
  EXPECT_FALSE(Manager().PlayMusic("Audio/Missing"));
  EXPECT_TRUE(game.Logged("Music not found: Audio/Missing"));
  // The missing path has just logged a line, which would spoil the empty-log check for the second
  // half.
  game.ClearLog();
  Manager().loadPath = AudioManager::LoadPath::StreamingAssets;
  EXPECT_FALSE(Manager().PlayMusic("Audio/Tune"));
  EXPECT_TRUE(ChildNames().empty());
  EXPECT_TRUE(game.LogLines().empty()) << "loading off stays quiet";
}

TEST_F(KeyedMusicTest, StoppingByEitherKeyRemovesBothAndFreesTheObject) {
  // Lambdas without captures convert to plain function pointers, so the GUID of each run is passed
  // in as an argument, even to the case that stops by path.
  struct Case {
    const char* what;
    void (*stop)(AudioManager&, const std::string& guid);
  };
  const Case cases[] = {
      {"by GUID", [](AudioManager& m, const std::string& guid) { m.StopMusicByGUID(guid); }},
      {"by path", [](AudioManager& m, const std::string&) { m.StopMusicByPath("Audio/Tune"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the pool, so that the single "0" expected below can only be the object freed in this
    // run.
    Manager().StopAll();
    const std::string guid = *Manager().PlayMusic("Audio/Tune");
    AudioSource* source = Manager().GetMusicByGUID(guid);
    c.stop(Manager(), guid);
    // The source can still be read here because stopping hands its object back to the pool under
    // the name "0" and does not destroy it.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Manager().GetMusicByGUID(guid), nullptr);
    EXPECT_EQ(Manager().GetMusicByPath("Audio/Tune"), nullptr);
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"0"}));
    EXPECT_EQ(AudibleVoices(), 0u);
  }
  // Unknown keys are ignored: the child left by the last run stays as it was.
  Manager().StopMusicByGUID("not-a-key");
  Manager().StopMusicByPath("Audio/Nothing");
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"0"}));
}

// "Audio/Short" lasts 0.25 s, which is 16 frames of 1/64 s. Music starts within the call, so 15
// frames leave it playing and the 16th ends it. The looping neighbour shows that cleanup passes
// over sources still in use.
TEST_F(KeyedMusicTest, AFinishedOneShotIsReleasedOnTheNextFixedStep) {
  engine::Time::SetFixedDeltaTime(kDt);  // one fixed step per frame
  const std::string guid = *Manager().PlayMusic("Audio/Short", 1, false);
  const std::string looping = *Manager().PlayMusic("Audio/Second", 1, true);
  Step(15);
  EXPECT_NE(Manager().GetMusicByGUID(guid), nullptr) << "still playing";
  Step(1);  // the clip ends as this frame begins, before its fixed step
  EXPECT_EQ(Manager().GetMusicByGUID(guid), nullptr);
  EXPECT_EQ(Manager().GetMusicByPath("Audio/Short"), nullptr);
  // The freed child keeps its place in front of the looping one and only its name changes.
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"0", "Music_" + looping}));
  Advance(3.0f);
  EXPECT_NE(Manager().GetMusicByGUID(looping), nullptr) << "looping music stays until stopped";
}

TEST_F(KeyedMusicTest, ASourceDestroyedBehindTheManagersBackIsDroppedAndItsPathPlaysAnew) {
  const std::string guid = *Manager().PlayMusic("Audio/Tune");
  // The manager is not told, so its two keys still refer to a source that no longer exists.
  Node::DestroyImmediate(Manager().GetMusicByGUID(guid)->GetNode());
  Step(4);
  EXPECT_EQ(Manager().GetMusicByGUID(guid), nullptr);
  const auto again = Manager().PlayMusic("Audio/Tune");
  ASSERT_TRUE(again);
  // A new GUID shows that the path was registered afresh and not answered from the dead entry.
  EXPECT_NE(*again, guid);
  EXPECT_EQ(Manager().GetMusicByPath("Audio/Tune"), Manager().GetMusicByGUID(*again));
  EXPECT_TRUE(Manager().GetMusicByGUID(*again)->IsPlaying());
}

TEST_F(KeyedMusicTest, StopAllEmptiesThePoolAndBothMapsButSparesTheMusicUnlessAsked) {
  Manager().PlayBgMusic("Audio/Tune");
  const std::string guid = *Manager().PlayMusic("Audio/Second");
  Manager().PlaySoundEffect("Audio/Short");
  Manager().PlaySoundEffect("Audio/Short");
  // An effect on "Audio/Short" needs one frame to start and 48 more to be released, so 60 frames
  // are enough for both.
  Step(60);  // both effects done and back in the pool
  Manager().PlaySoundEffect("Audio/Second");
  // The first freed child is taken by the new effect and the second still waits as "0". The
  // background music is playing too, but its source is not among these names.
  ASSERT_EQ(ChildNames(), (std::vector<std::string>{"Music_" + guid, "Audio/Second", "0"}));
  Manager().StopAll();
  EXPECT_TRUE(ChildNames().empty());
  EXPECT_EQ(Manager().GetMusicByGUID(guid), nullptr);
  EXPECT_EQ(Manager().GetMusicByPath("Audio/Second"), nullptr);
  // The effect on "Audio/Second" would be released 96 frames after its start, so 120 frames run
  // past the end of its sequence.
  Step(120);  // the effects' pending sequences find nothing to play or release
  EXPECT_TRUE(ChildNames().empty());
  EXPECT_EQ(game.Get().RunningRoutineCount(), 0u);
  EXPECT_TRUE(Manager().BgmAudioSource()->IsPlaying());

  // With true the background music stops as well, but through a fade, so the check waits a quarter
  // of a second.
  Manager().StopAll(true);
  Advance(0.25f);
  EXPECT_FALSE(Manager().BgmAudioSource()->IsPlaying()) << "faded out";
}

}  // namespace
