// WAV files as editors and our synthesiser write them, and the ways a bad asset can be malformed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/test_wav.h"
#include "engine/audio/wav_decoder.h"

using engine::WavDecoder;
using testing_support::TestWav;

namespace {

// Byte offsets of the canonical header TestWav::Bytes writes.
constexpr size_t kFormatCodeAt = 20;
// The offsets follow the field widths: two bytes of format code at 20, two of channels, four of
// rate, then byte rate at 28 and block align at 32 lead to the bit depth at 34.
constexpr size_t kChannelsAt = 22;
constexpr size_t kRateAt = 24;
constexpr size_t kBitsAt = 34;
constexpr size_t kDataSizeAt = 40;

// Overwrites two bytes in place, low byte first. The string must already reach past at + 1.
void Poke16(std::string& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

TEST(WavDecoder, ReadsMonoAndStereoSamplesInOrder) {
  // Both ends of the int16_t range are included, and six values divide into whole frames for one
  // channel and for two.
  const std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 1234};
  for (int channels : {1, 2}) {
    std::string error;
    auto pcm = WavDecoder::Decode(TestWav::Bytes(22050, channels, samples), error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, channels);
    EXPECT_EQ(pcm->sampleRate, 22050);
    EXPECT_EQ(pcm->samples, samples);
  }
}

TEST(WavDecoder, SkipsUnknownChunksIncludingOddSizedOnes) {
  std::string bytes = TestWav::Bytes(8000, 1, {5, 6, 7});
  // A metadata chunk of odd length, padded to even, between the header and "fmt ".
  const std::string list = std::string("LIST") + std::string("\x03\x00\x00\x00", 4) + "abc" + std::string(1, '\0');
  // The chunk takes 8 + 3 + 1 = 12 bytes while its size field says 3. A reader that ignores the
  // padding lands one byte early and misses "fmt ". The RIFF size stays at 42 although the file is
  // now 62 bytes, so the samples lie beyond the end it states.
  bytes.insert(12, list);
  std::string error;
  auto pcm = WavDecoder::Decode(bytes, error);
  ASSERT_TRUE(pcm) << error;
  EXPECT_EQ(pcm->samples, (std::vector<int16_t>{5, 6, 7}));
}

TEST(WavDecoder, TakesWhatIsThereWhenTheDataSizeWasNeverFinished) {
  std::string bytes = TestWav::Bytes(8000, 2, {1, 2, 3, 4, 5});  // the last frame is torn
  // A size of 0xFFFFFFFF reaches far past the end, so the decoder has to limit it to the bytes
  // present. Those are ten, or two whole stereo frames and one stray sample that is dropped.
  bytes[kDataSizeAt] = bytes[kDataSizeAt + 1] = bytes[kDataSizeAt + 2] = bytes[kDataSizeAt + 3] = '\xFF';
  std::string error;
  auto pcm = WavDecoder::Decode(bytes, error);
  ASSERT_TRUE(pcm) << error;
  EXPECT_EQ(pcm->samples, (std::vector<int16_t>{1, 2, 3, 4}));
}

TEST(WavDecoder, AcceptsTheExtensibleHeaderForPcm) {
  std::string bytes = TestWav::Bytes(8000, 1, {9, 8});
  // Grow "fmt " to 40 bytes: cbSize 22, valid bits, channel mask, then the sub-format GUID whose
  // first two bytes carry the real format code.
  std::string extension(24, '\0');
  // The extension goes in right after the 16-byte "fmt " body. Its fields take 2 + 2 + 4 bytes,
  // which puts the sub-format at index 8.
  extension[0] = 22;
  extension[8] = 1;  // sub-format: PCM
  bytes.insert(36, extension);
  // The low byte of the "fmt " size: 16 + 24 = 40. Without it the decoder would look for the next
  // chunk inside the extension.
  bytes[16] = 40;
  // 0xFFFE is the WAVE code for the extensible format, which sends the reader to the sub-format.
  Poke16(bytes, kFormatCodeAt, 0xFFFE);
  std::string error;
  auto pcm = WavDecoder::Decode(bytes, error);
  ASSERT_TRUE(pcm) << error;
  EXPECT_EQ(pcm->samples, (std::vector<int16_t>{9, 8}));
}

TEST(WavDecoder, RefusesWhatItCannotPlayAndSaysWhy) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const std::string good = TestWav::Bytes(8000, 1, {1, 2, 3});
  auto with = [&](size_t at, uint16_t value) {
    std::string b = good;
    Poke16(b, at, value);
    return b;
  };
  const Case cases[] = {
      {"empty", "", "not a RIFF/WAVE"},
      {"another RIFF type",
       "RIFF\x04\x00\x00\x00"
       "AVI ",
       "not a RIFF/WAVE"},
      {"header only", good.substr(0, 12), "no format chunk"},
      {"no data chunk", good.substr(0, 36), "no data chunk"},
      {"float samples", with(kFormatCodeAt, 3), "not integer PCM"},
      {"8-bit samples", with(kBitsAt, 8), "8-bit"},
      {"surround", with(kChannelsAt, 6), "6 channels"},
      {"no channels", with(kChannelsAt, 0), "0 channels"},
      {"zero rate", with(kRateAt, 0), "sample rate is zero"},
      {"no samples", TestWav::Bytes(8000, 1, {}), "no samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(WavDecoder::Decode(c.bytes, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(AudioClip, LengthFollowsFramesNotSamples) {
  auto clip = engine::AudioClip::FromWav("stereo", TestWav::Bytes(4, 2, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));
  ASSERT_TRUE(clip);
  // Twelve samples in two channels are 6 frames, and 6 / 4 Hz is 1.5 s. Counting samples would
  // give 3 s.
  EXPECT_EQ(clip->FrameCount(), 6u);
  EXPECT_FLOAT_EQ(clip->Length(), 1.5f);
}

}  // namespace
