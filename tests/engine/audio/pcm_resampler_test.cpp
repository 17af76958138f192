// Converting clips to a device's rate and channel count, sped up or slowed down by pitch.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/pcm_resampler.h"

using engine::AudioClip;
using engine::PcmResampler;

namespace {

TEST(PcmResampler, LengthScalesWithRateOverPitch) {
  const AudioClip clip("ramp", 8000, 1, std::vector<int16_t>(8000, 7));
  struct Case {
    int outRate;
    float pitch;
    size_t frames;
  };
  for (const Case c :
       {Case{8000, 1.0f, 8000}, Case{16000, 1.0f, 16000}, Case{16000, 2.0f, 8000}, Case{44100, 0.5f, 88200}}) {
    SCOPED_TRACE(testing::Message() << c.outRate << " Hz at pitch " << c.pitch);
    EXPECT_EQ(PcmResampler::Convert(clip, c.outRate, 1, c.pitch).size(), c.frames);
  }
}

TEST(PcmResampler, InterpolatesBetweenNeighbouringSamples) {
  const AudioClip clip("steps", 1000, 1, {0, 100, 200});
  // Each output frame advances 1000 / 2000 = 0.5 source frames, giving positions 0, 0.5, 1, 1.5, 2
  // and 2.5. The last has no right-hand neighbour, so it holds 200.
  EXPECT_EQ(PcmResampler::Convert(clip, 2000, 1, 1.0f), (std::vector<int16_t>{0, 50, 100, 150, 200, 200}));
}

TEST(PcmResampler, MonoFeedsBothSidesAndStereoFoldsToItsMean) {
  const AudioClip mono("mono", 1000, 1, {10, -20});
  EXPECT_EQ(PcmResampler::Convert(mono, 1000, 2, 1.0f), (std::vector<int16_t>{10, 10, -20, -20}));
  const AudioClip stereo("stereo", 1000, 2, {10, 30, -20, 0});
  // The frames are (10, 30) and (-20, 0), whose means are 20 and -10.
  EXPECT_EQ(PcmResampler::Convert(stereo, 1000, 1, 1.0f), (std::vector<int16_t>{20, -10}));
  EXPECT_EQ(PcmResampler::Convert(stereo, 1000, 2, 1.0f), (std::vector<int16_t>{10, 30, -20, 0}));
}

}  // namespace
