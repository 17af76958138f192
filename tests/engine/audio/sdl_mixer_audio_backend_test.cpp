// The SDL_mixer backend on SDL's dummy output: voices take and give back mixer channels, and
// converted clips live as long as their clip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/test_wav.h"
#include "engine/backend/sdl/audio/sdl_mixer_audio_backend.h"

using engine::AudioVoice;
using engine::SdlMixerAudioBackend;
using testing_support::TestWav;

namespace {

class SdlMixerAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // never a real device from a test
    mixer = SdlMixerAudioBackend::Open();
    ASSERT_TRUE(mixer) << "SDL's dummy audio driver should always open";
  }

  // Long enough that the dummy device, which consumes audio in real time, cannot finish it while
  // the test runs.
  static AudioVoice Voice(std::shared_ptr<const engine::AudioClip> clip, double from = 0, bool loop = false) {
    return AudioVoice{nullptr, std::move(clip), from, 1.0f, loop, 1.0f};
  }

  std::unique_ptr<SdlMixerAudioBackend> mixer;
};

TEST_F(SdlMixerAudioBackendTest, EachVoiceSoundsOnItsOwnChannelUntilStopped) {
  auto clip = TestWav::Clip("long", 30.0f);
  mixer->Start(1, Voice(clip));
  mixer->Start(2, Voice(clip, 10.0));
  EXPECT_EQ(mixer->SoundingChannelCount(), 2);
  mixer->Start(1, Voice(clip, 5.0));
  EXPECT_EQ(mixer->SoundingChannelCount(), 2) << "restarting a voice replaces it";
  mixer->Stop(1);
  EXPECT_EQ(mixer->SoundingChannelCount(), 1);
  mixer->Stop(1);
  mixer->Stop(99);
  EXPECT_EQ(mixer->SoundingChannelCount(), 1) << "stopping what is not sounding does nothing";
}

TEST_F(SdlMixerAudioBackendTest, AOneShotStartingPastItsEndIsNotHeardButALoopWrapsRound) {
  auto clip = TestWav::Clip("short", 1.0f);
  mixer->Start(1, Voice(clip, 2.5));
  EXPECT_EQ(mixer->SoundingChannelCount(), 0);
  mixer->Start(2, Voice(clip, 2.5, true));
  EXPECT_EQ(mixer->SoundingChannelCount(), 1);
}

TEST_F(SdlMixerAudioBackendTest, MoreVoicesThanChannelsAddChannels) {
  auto clip = TestWav::Clip("crowd", 30.0f);
  for (int id = 1; id <= 40; ++id) mixer->Start(id, Voice(clip));
  EXPECT_EQ(mixer->SoundingChannelCount(), 40);
}

TEST_F(SdlMixerAudioBackendTest, ConvertedClipsAreDroppedOnceTheClipIsGone) {
  auto clip = TestWav::Clip("once", 30.0f);
  AudioVoice fast = Voice(clip);
  fast.pitch = 2.0f;
  mixer->Start(1, Voice(clip));
  mixer->Start(2, fast);
  EXPECT_EQ(mixer->CachedChunkCount(), 2u) << "one conversion per pitch";
  mixer->Stop(1);
  mixer->Stop(2);
  fast.clip.reset();
  clip.reset();
  mixer->EndFrame();
  EXPECT_EQ(mixer->CachedChunkCount(), 0u);
}

// A clip already at the device's rate and channels plays from its own samples at its own speed;
// any other needs a converted copy.
TEST_F(SdlMixerAudioBackendTest, OnlyAClipInAnotherFormatOrPitchIsCopied) {
  struct Case {
    const char* what;
    int rate, channels;
    float pitch;
    bool copied;
  };
  for (const Case& c :
       {Case{"device format", SdlMixerAudioBackend::kRate, 2, 1.0f, false},
        Case{"device format, pitched", SdlMixerAudioBackend::kRate, 2, 1.5f, true},
        Case{"mono", SdlMixerAudioBackend::kRate, 1, 1.0f, true}, Case{"another rate", 22050, 2, 1.0f, true}}) {
    {
      AudioVoice voice = Voice(std::make_shared<engine::AudioClip>(
          c.what, c.rate, c.channels, std::vector<int16_t>(static_cast<size_t>(c.rate * c.channels) * 30, 7)));
      voice.pitch = c.pitch;
      mixer->Start(1, voice);
      EXPECT_EQ(mixer->SoundingChannelCount(), 1) << c.what;
      EXPECT_EQ(mixer->CopiedSampleCount() > 0, c.copied) << c.what;
      mixer->Stop(1);
    }
    mixer->EndFrame();
    EXPECT_EQ(mixer->CachedChunkCount(), 0u) << c.what;
  }
}

// A clip without samples (its audio found damaged when first decoded) is not heard.
TEST_F(SdlMixerAudioBackendTest, AClipWithoutSamplesIsNotHeard) {
  for (int channels : {1, 2}) {
    auto clip =
        std::make_shared<engine::AudioClip>("silent", SdlMixerAudioBackend::kRate, channels, std::vector<int16_t>{});
    mixer->Start(1, Voice(clip, 0.0, true));
    EXPECT_EQ(mixer->SoundingChannelCount(), 0) << channels;
  }
}

}  // namespace
