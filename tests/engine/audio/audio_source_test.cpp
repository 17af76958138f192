// The audio clock: sources advance with unscaled frame time × pitch, stop at the end of their clip
// unless they loop, and the backend is told exactly what is audible and how loud.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/audio/test_wav.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "support/test_engine.h"

using engine::AudioSource;
using engine::Node;
using testing_support::TestWav;

namespace {

// 1/64 s is exact in binary, so frame counts land on clip ends without rounding doubt.
constexpr float kDt = 1.0f / 64.0f;

// Runs an audio system on a silent backend, which records the voices it is told to play. Tests
// step frames of a fixed length and compare the source's own state with those voices.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    auto silent = std::make_unique<engine::SilentAudioBackend>();
    // The plain pointer has to be taken before the move, which leaves silent empty. The system
    // owns the backend from then on and the fixture only looks at it.
    backend = silent.get();
    game.Get().AddSystem<engine::AudioSystem>(std::move(silent));
  }

  // Makes a node with a source and a clip of the given length, not yet playing. Node and clip
  // share the name, which also turns up in log lines.
  AudioSource* MakeSource(float clipSeconds, const char* name = "voice") {
    auto* source = Node::Create(name)->AddComponent<AudioSource>();
    source->SetClip(TestWav::Clip(name, clipSeconds));
    return source;
  }
  size_t Audible() const { return backend->ActiveVoices().size(); }

  testing_support::TestEngine game;
  engine::SilentAudioBackend* backend = nullptr;
};

TEST_F(AudioSourceTest, OneShotPlaysForExactlyItsLength) {
  AudioSource* source = MakeSource(1.0f);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(Audible(), 1u);
  // 63 frames are 0.984 s, just short of the end; the 64th reaches exactly 1.0 s.
  game.Step(63, kDt);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Time(), 63 * kDt);
  game.Step(1, kDt);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Time(), 0.0f) << "a stopped source rewinds";
  EXPECT_EQ(Audible(), 0u);
}

TEST_F(AudioSourceTest, LoopWrapsRoundAndKeepsPlaying) {
  AudioSource* source = MakeSource(0.5f);
  source->SetLoop(true);
  source->Play();
  // 72 frames are 1.125 s. Taking off two rounds of 0.5 s leaves a position of 0.125 s.
  game.Step(64 + 8, kDt);  // two whole loops and an eighth of a second
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Time(), 0.125f);
  EXPECT_EQ(Audible(), 1u);
}

// Each frame moves the position by 1/64 s times the pitch. At pitch 2, 31 frames reach 0.969 s and
// the 32nd ends the clip; at pitch 0.5 it takes 128 frames. The pitches are powers of two, so the
// sums stay exact.
TEST_F(AudioSourceTest, PitchScalesHowFastTheClipRunsOut) {
  struct Case {
    float pitch;
    int framesStillPlaying;  // for a one-second clip
  };
  for (const Case c : {Case{2.0f, 31}, Case{0.5f, 127}, Case{1.0f, 63}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource* source = MakeSource(1.0f);
    source->SetPitch(c.pitch);
    source->Play();
    game.Step(c.framesStillPlaying, kDt);
    EXPECT_TRUE(source->IsPlaying());
    game.Step(1, kDt);
    EXPECT_FALSE(source->IsPlaying());
  }
}

TEST_F(AudioSourceTest, PlaysOnWhileGameTimeStandsStill) {
  AudioSource* source = MakeSource(1.0f);
  // With a scale of zero the game clock adds nothing, so only unscaled time can bring the
  // one-second clip to its end.
  engine::Time::SetTimeScale(0);
  source->Play();
  game.Step(64, kDt);
  EXPECT_FALSE(source->IsPlaying()) << "sound runs on the unscaled clock, so a paused game still hears its clips end";
}

TEST_F(AudioSourceTest, SeekingMovesThePositionTheVoiceResumesFrom) {
  AudioSource* source = MakeSource(1.0f);
  source->Play();
  // Seeking during playback leaves 0.25 s, or 16 frames, to play. The backend must be told the new
  // start as well, or what is heard would drift from what the source reports.
  source->SetTime(0.75f);
  EXPECT_DOUBLE_EQ(backend->ActiveVoices().at(0).startSeconds, 0.75);
  game.Step(15, kDt);
  EXPECT_TRUE(source->IsPlaying());
  game.Step(1, kDt);
  EXPECT_FALSE(source->IsPlaying());

  // The source has stopped by now, so this also shows that a position can be set without playing.
  source->SetTime(5.0f);
  EXPECT_FLOAT_EQ(source->Time(), 1.0f) << "held within the clip";
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndSilencesTheVoice) {
  AudioSource* source = MakeSource(1.0f);
  source->Play();
  // 16 frames put the position at 0.25 s. The long pause after it must add nothing, so 48 frames
  // remain once playback resumes.
  game.Step(16, kDt);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Audible(), 0u);
  game.Step(100, kDt);
  EXPECT_FLOAT_EQ(source->Time(), 0.25f);
  source->UnPause();
  // The backend gets a voice that starts at the kept position, not at the beginning of the clip.
  EXPECT_EQ(backend->ActiveVoices().at(0).startSeconds, 0.25);
  game.Step(47, kDt);
  EXPECT_TRUE(source->IsPlaying());
  game.Step(1, kDt);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, WhatStopsASource) {
  struct Case {
    const char* what;
    void (*act)(AudioSource&);
  };
  const Case cases[] = {
      {"Stop", [](AudioSource& s) { s.Stop(); }},
      {"another clip", [](AudioSource& s) { s.SetClip(TestWav::Clip("other", 1.0f)); }},
      {"no clip", [](AudioSource& s) { s.SetClip(nullptr); }},
      {"node switched off", [](AudioSource& s) { s.GetNode()->SetActive(false); }},
      {"component disabled", [](AudioSource& s) { s.SetEnabled(false); }},
      {"node destroyed", [](AudioSource& s) { Node::DestroyImmediate(s.GetNode()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The clip is far longer than the few frames stepped, so a voice that falls silent was stopped
    // by the action and did not just run out.
    AudioSource* source = MakeSource(10.0f);
    source->Play();
    ASSERT_EQ(Audible(), 1u);
    // The last case destroys the source, so from here on only the backend is asked and the pointer
    // is not touched again.
    c.act(*source);
    EXPECT_EQ(Audible(), 0u);
    game.Step(1, kDt);  // a dead source must not be advanced
    EXPECT_EQ(Audible(), 0u);
  }
}

TEST_F(AudioSourceTest, CannotPlayWithoutAClipOrWhileInactive) {
  // No clip was ever set, so Play has nothing to start and leaves the source stopped.
  auto* bare = Node::Create("bare")->AddComponent<AudioSource>();
  bare->Play();
  EXPECT_FALSE(bare->IsPlaying());

  AudioSource* hidden = MakeSource(1.0f, "hidden");
  hidden->GetNode()->SetActive(false);
  // Play on an inactive node is refused with a log line naming it, and it is not remembered for
  // later.
  hidden->Play();
  EXPECT_FALSE(hidden->IsPlaying());
  EXPECT_TRUE(game.Logged("cannot play: hidden"));
  EXPECT_EQ(Audible(), 0u);
}

TEST_F(AudioSourceTest, HeardVolumeIsSourceTimesListenerAndZeroWhenMuted) {
  AudioSource* source = MakeSource(10.0f);
  // Heard volume is a product: 0.5 alone, then 0.5 × 0.5 = 0.25 once the listener is turned down.
  source->SetVolume(0.5f);
  source->Play();
  EXPECT_FLOAT_EQ(backend->ActiveVoices().at(0).volume, 0.5f);

  engine::AudioListener::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.5f);
  EXPECT_FLOAT_EQ(backend->ActiveVoices().at(0).volume, 0.25f) << "the listener re-levels what is already sounding";

  source->SetMute(true);
  // A muted source keeps its voice at volume zero, so it runs on and can be heard again as soon as
  // it is unmuted.
  EXPECT_EQ(backend->ActiveVoices().at(0).volume, 0.0f);
  source->SetMute(false);
  source->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f) << "held to 0..1";
  // The held volume of 1.0 times the listener's 0.5 gives 0.5.
  EXPECT_FLOAT_EQ(backend->ActiveVoices().at(0).volume, 0.5f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceIsEnabled) {
  auto* node = Node::Create("ambience");
  // Switched off before the source is added, so that clip and flag are in place by the time the
  // source is first enabled.
  node->SetActive(false);
  auto* source = node->AddComponent<AudioSource>();
  source->SetClip(TestWav::Clip("ambience", 1.0f));
  source->SetPlayOnAwake(true);
  EXPECT_FALSE(source->IsPlaying());
  node->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButStartsStopped) {
  AudioSource* source = MakeSource(1.0f);
  source->SetVolume(0.3f);
  source->SetPitch(1.5f);
  source->SetLoop(true);
  // The original has to be playing when it is copied, or a copied playing state would go
  // unnoticed.
  source->Play();
  Node* copy = Node::Instantiate(*source->GetNode());
  auto* twin = copy->GetComponent<AudioSource>();
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->Clip(), source->Clip());
  EXPECT_FLOAT_EQ(twin->Volume(), 0.3f);
  EXPECT_FLOAT_EQ(twin->Pitch(), 1.5f);
  EXPECT_TRUE(twin->Loop());
  EXPECT_FALSE(twin->IsPlaying());
  twin->Play();
  EXPECT_EQ(Audible(), 2u) << "the copy has a voice of its own";
}

TEST_F(AudioSourceTest, SwitchingBackendsCarriesPlayingVoicesOver) {
  AudioSource* source = MakeSource(1.0f);
  source->Play();
  // A quarter of a second in, so a voice that restarted on the new backend would show 0 and not
  // 0.25.
  game.Step(16, kDt);
  auto next = std::make_unique<engine::SilentAudioBackend>();
  // Taken before the move for the same reason as in the fixture. The fixture's own pointer still
  // means the old backend, so the checks below use this one.
  engine::SilentAudioBackend* nextBackend = next.get();
  engine::AudioSystem::Current().SetBackend(std::move(next));
  ASSERT_EQ(nextBackend->ActiveVoices().size(), 1u);
  EXPECT_DOUBLE_EQ(nextBackend->ActiveVoices()[0].startSeconds, 0.25);
}

}  // namespace
