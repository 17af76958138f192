// Background music on the manager's own source: the continue rule, record and resume, the volume
// switch and the fading stop.
#include <gtest/gtest.h>

#include <memory>

#include "audio/audio_manager.h"
#include "audio/audio_manager_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

using BackgroundMusicTest = testing_support::AudioManagerFixture;

// No frame is stepped between the request and the checks, so playback has to begin within the call
// itself.
TEST_F(BackgroundMusicTest, PlaysTheClipAtOnceOnTheManagersOwnSource) {
  Manager().PlayBgMusic("Audio/Tune", false);
  AudioSource* music = Manager().BgmAudioSource();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->Clip()->Name(), "Audio/Tune");
  EXPECT_FALSE(music->Loop());
  EXPECT_TRUE(ChildNames().empty()) << "no child object for the music";
}

// Only the same clip with isContinue set keeps its position. A different clip starts from zero
// even when asked to continue.
TEST_F(BackgroundMusicTest, TheContinueRuleDecidesWhetherAskingAgainRestarts) {
  struct Case {
    const char* what;
    const char* second;
    bool isContinue;
    float positionAfter;
  };
  const Case cases[] = {
      {"same clip, continue", "Audio/Tune", true, 0.5f},
      {"same clip, restart", "Audio/Tune", false, 0.0f},
      {"another clip", "Audio/Second", true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Passing false for isContinue forces a start from zero, whatever the previous row left
    // playing.
    Manager().PlayBgMusic("Audio/Tune", true, false);
    Advance(0.5f);
    Manager().PlayBgMusic(c.second, false, c.isContinue);
    AudioSource* music = Manager().BgmAudioSource();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->Clip()->Name(), c.second);
    EXPECT_FLOAT_EQ(music->Time(), c.positionAfter);
    EXPECT_FALSE(music->Loop()) << "the path form sets the loop flag even when it continues";
  }
}

TEST_F(BackgroundMusicTest, StoppedMusicStartsAgainEvenWhenAskedToContinue) {
  Manager().PlayBgMusic("Audio/Short", false);
  // The clip lasts 0.25 s and does not loop, so it has run out by now and there is nothing left to
  // continue.
  Advance(0.5f);
  ASSERT_FALSE(Manager().BgmAudioSource()->IsPlaying());
  Manager().PlayBgMusic("Audio/Short", true, true);
  EXPECT_TRUE(Manager().BgmAudioSource()->IsPlaying());
}

// Unlike the path form, this form returns early when the same clip is already playing, and the
// loop argument is then not applied.
TEST_F(BackgroundMusicTest, TheClipFormLeavesTheLoopFlagAloneWhenItContinues) {
  const std::shared_ptr<AudioClip> tune = AudioClip::Load("Audio/Tune");
  Manager().PlayBgMusic(tune, true, true);
  Advance(0.25f);
  Manager().PlayBgMusic(tune, false, true);
  EXPECT_TRUE(Manager().BgmAudioSource()->Loop());
  EXPECT_FLOAT_EQ(Manager().BgmAudioSource()->Time(), 0.25f);
  // The typed empty pointer selects the clip form of the call.
  Manager().PlayBgMusic(std::shared_ptr<AudioClip>());
  EXPECT_TRUE(Manager().BgmAudioSource()->IsPlaying()) << "no clip changes nothing";
}

// The clip is looked up before the source is touched, so a failed lookup leaves the clip, the loop
// flag and the position alone.
TEST_F(BackgroundMusicTest, AMissingClipLeavesTheMusicAsItWas) {
  Manager().PlayBgMusic("Audio/Tune");
  Advance(0.25f);
  Manager().PlayBgMusic("Audio/Missing", false, false);
  AudioSource* music = Manager().BgmAudioSource();
  EXPECT_EQ(music->Clip()->Name(), "Audio/Tune");
  EXPECT_TRUE(music->Loop());
  EXPECT_FLOAT_EQ(music->Time(), 0.25f);
  // Audio/Second exists, so it is this load path, not a missing file, that keeps it from playing.
  Manager().loadPath = AudioManager::LoadPath::StreamingAssets;
  Manager().PlayBgMusic("Audio/Second", false, false);
  EXPECT_EQ(music->Clip()->Name(), "Audio/Tune");
  EXPECT_EQ(game.CountLogged("Music not found: Audio/Missing"), 1) << "missing music is reported";
  // The single line is the report for Audio/Missing, so the request made under the other load path
  // logged nothing.
  EXPECT_EQ(game.LogLines().size(), 1u) << "loading off stays quiet";
}

TEST_F(BackgroundMusicTest, ResumeRestartsTheLastPathAtTheRecordedPosition) {
  Manager().PlayBgMusic("Audio/Tune", false);
  Advance(0.5f);
  Manager().RecordBgm();
  // The music plays on to 1.25 s after the recording, so ending at 0.5 s proves that resuming
  // seeks back.
  Advance(0.75f);
  Manager().ResumeBgm();
  AudioSource* music = Manager().BgmAudioSource();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(music->Loop()) << "resumed music loops";
  EXPECT_FLOAT_EQ(music->Time(), 0.5f);
}

TEST_F(BackgroundMusicTest, ResumeWithoutAnEarlierPathDoesNothing) {
  Manager().PlayBgMusic(AudioClip::Load("Audio/Tune"));
  Advance(0.5f);
  Manager().RecordBgm();
  Manager().StopBgMusic();
  // Longer than the 0.2 s fade, so the stop is complete before the resume is tried.
  Advance(0.5f);
  Manager().ResumeBgm();
  EXPECT_FALSE(Manager().BgmAudioSource()->IsPlaying()) << "the clip form leaves no path to resume";
}

TEST_F(BackgroundMusicTest, TheMusicSwitchMutesWithoutRestarting) {
  Manager().PlayBgMusic("Audio/Tune");
  Advance(0.25f);
  Manager().SetBgMusicVolume(0);
  Advance(0.25f);
  EXPECT_TRUE(Manager().BgmAudioSource()->IsPlaying());
  EXPECT_EQ(Manager().BgMusicVolume(), 0.0f);
  Manager().SetBgMusicVolume(1);
  EXPECT_EQ(Manager().BgMusicVolume(), 1.0f);
  // Two stretches of 0.25 s, the second of them muted: the position moves on while the volume is
  // zero.
  EXPECT_FLOAT_EQ(Manager().BgmAudioSource()->Time(), 0.5f);
  Manager().SetSoundVolume(0.2f);
  EXPECT_EQ(Manager().BgMusicVolume(), 1.0f) << "the sound switch is not the music's";
}

// The fade ends between two frames: 12 frames make 0.1875 s and 13 make 0.203125 s, so the source
// still plays after the twelfth and is stopped after the thirteenth.
TEST_F(BackgroundMusicTest, StopFadesOutOverAFifthOfASecondOfGameTime) {
  Manager().PlayBgMusic("Audio/Tune");
  Manager().StopBgMusic();
  AudioSource* music = Manager().BgmAudioSource();
  // With the scale at zero, the following second of frames adds no game time and the volume must
  // not move.
  engine::Time::SetTimeScale(0);
  Advance(1.0f);
  EXPECT_EQ(Manager().BgMusicVolume(), 1.0f) << "the fade stands still while the game is paused";
  engine::Time::SetTimeScale(1);
  Step(6);  // 0.09375 s, under half way
  const float midway = Manager().BgMusicVolume();
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 1.0f);
  EXPECT_TRUE(music->IsPlaying());
  Step(6);
  EXPECT_LT(Manager().BgMusicVolume(), midway);
  EXPECT_TRUE(music->IsPlaying());
  Step(1);  // 0.203125 s
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(Manager().BgMusicVolume(), 0.0f);
  Advance(1.0f);
  EXPECT_EQ(Manager().BgMusicVolume(), 0.0f) << "the volume stays down";
}

// A fade lowers the volume of the source itself, so starting music has to put back the volume last
// set through SetBgMusicVolume. It also has to end a fade that is still running, or that fade
// would go on to silence and stop the new music.
TEST_F(BackgroundMusicTest, MusicAskedForAfterAFadeComesBackAtTheSwitchVolume) {
  struct Case {
    const char* what;
    float switchVolume;
    int fadeFrames;  // 13 frames finish the fade; fewer interrupt it
  };
  for (const Case c : {Case{"after the fade, music on", 1.0f, 13}, Case{"after the fade, music off", 0.0f, 13},
                       Case{"interrupting the fade", 1.0f, 5}}) {
    SCOPED_TRACE(c.what);
    // Set again for each row, because the manager and its volume carry over from the row before.
    Manager().SetBgMusicVolume(c.switchVolume);
    Manager().PlayBgMusic("Audio/Tune");
    Manager().StopBgMusic();
    // Five frames are 0.078125 s, well inside the 0.2 s fade, while 13 frames take it past its
    // end.
    Step(c.fadeFrames);
    Manager().PlayBgMusic("Audio/Tune");
    EXPECT_TRUE(Manager().BgmAudioSource()->IsPlaying());
    EXPECT_EQ(Manager().BgMusicVolume(), c.switchVolume);
    // 20 frames are 0.3125 s, longer than a whole fade, so one left running would have shown
    // itself by now.
    Step(20);
    EXPECT_EQ(Manager().BgMusicVolume(), c.switchVolume) << "the fade is over";
    EXPECT_TRUE(Manager().BgmAudioSource()->IsPlaying());
  }
}

}  // namespace
