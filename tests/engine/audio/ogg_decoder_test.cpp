// Ogg Vorbis decoding of the long clips, checked against the stream's own framing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/audio/ogg_decoder.h"
#include "engine/audio/test_ogg.h"
#include "engine/audio/test_wav.h"

using engine::OggDecoder;
using testing_support::TestOgg;

namespace {

TEST(OggDecoder, GivesBackEveryFrameTheStreamHolds) {
  const std::string bytes = TestOgg::MusicBytes();
  ASSERT_FALSE(bytes.empty()) << TestOgg::MusicFile() << " was not generated (build boltfall_sounds)";
  std::string error;
  const auto pcm = OggDecoder::Decode(bytes, error);
  ASSERT_TRUE(pcm) << error;
  EXPECT_EQ(pcm->sampleRate, 44100);
  EXPECT_EQ(pcm->channels, 2);
  // The samples are interleaved, so a stereo frame is two values and half the sample count is the
  // frame count. A Vorbis granule position counts frames, which gives a measure of the length that
  // does not depend on the decoder.
  EXPECT_EQ(static_cast<int64_t>(pcm->samples.size() / 2), TestOgg::LastGranule(bytes));
  // The peak is picked by magnitude, so a loud negative sample counts as much as a positive one.
  // Each int16_t is promoted to int before std::abs, so -32768 gives 32768 without overflow.
  const int16_t loudest = *std::max_element(pcm->samples.begin(), pcm->samples.end(),
                                            [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
  EXPECT_GT(std::abs(loudest), 1000) << "decoded to near silence";
}

// A stream cut short (a download or a copy that stopped) plays what arrived.
TEST(OggDecoder, TakesWhatIsThereWhenTheStreamIsCutShort) {
  const std::string bytes = TestOgg::MusicBytes();
  ASSERT_FALSE(bytes.empty());
  std::string error;
  // The cut falls at half the byte count, wherever in a page that lands.
  const auto pcm = OggDecoder::Decode(std::string_view(bytes).substr(0, bytes.size() / 2), error);
  ASSERT_TRUE(pcm) << error;
  const size_t frames = pcm->samples.size() / 2;
  EXPECT_GT(frames, 0u);
  // The limit comes from the uncut stream, so filling the lost half with silence up to the full
  // length would fail here.
  EXPECT_LT(static_cast<int64_t>(frames), TestOgg::LastGranule(bytes));
}

TEST(OggDecoder, RecognisesAnOggStreamByItsFirstBytes) {
  EXPECT_TRUE(OggDecoder::LooksLikeOgg(TestOgg::MusicBytes()));
  EXPECT_FALSE(OggDecoder::LooksLikeOgg(testing_support::TestWav::Bytes(8000, 1, {1, 2, 3})));
  // Three bytes are fewer than the four of the "OggS" mark, so the check has to cope with input
  // shorter than what it compares.
  EXPECT_FALSE(OggDecoder::LooksLikeOgg("Ogg"));
  EXPECT_FALSE(OggDecoder::LooksLikeOgg(""));
}

TEST(OggDecoder, RefusesWhatItCannotPlayAndSaysWhy) {
  const std::string music = TestOgg::MusicBytes();
  const auto pages = TestOgg::Pages(music);
  // With more than twenty pages, the middle one lies well past the three Vorbis headers.
  ASSERT_GT(pages.size(), 20u);
  // A page of audio in the middle overwritten: it fails its checksum and leaves a hole.
  std::string damaged = music;
  const TestOgg::Page& middle = pages[pages.size() / 2];
  // The first 30 bytes stay: the 27-byte page header with its stored checksum, and the three bytes
  // after it. The page still opens with "OggS" but no longer matches that checksum. It must be at
  // least 30 bytes long, because the subtraction is unsigned.
  std::fill_n(damaged.begin() + static_cast<std::ptrdiff_t>(middle.offset + 30), middle.size - 30, '\x55');
  const struct {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "not an Ogg Vorbis file"},
      {"a WAV", testing_support::TestWav::Bytes(8000, 1, {1, 2, 3}), "not an Ogg Vorbis file"},
      {"a page header and nothing else", std::string("OggS\0\2\0\0\0\0\0\0\0\0", 14), "not an Ogg Vorbis file"},
      {"the headers only", TestOgg::Headers(music), "no samples"},
      {"damaged audio", damaged, "damaged"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(OggDecoder::Decode(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
}

// The headers alone give the format and the length, and refuse what decoding would refuse up front.
TEST(OggDecoder, ReadsTheFormatWithoutDecoding) {
  const std::string music = TestOgg::MusicBytes();
  std::string error;
  const auto format = OggDecoder::ReadFormat(music, error);
  ASSERT_TRUE(format) << error;
  EXPECT_EQ(format->sampleRate, 44100);
  EXPECT_EQ(format->channels, 2);
  // The frame count is held to the same granule as the decoded length above, so both ways of
  // learning the length must agree.
  EXPECT_EQ(static_cast<int64_t>(format->frames), TestOgg::LastGranule(music));
  const struct {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "not an Ogg Vorbis file"},
      {"a WAV", testing_support::TestWav::Bytes(8000, 1, {1, 2, 3}), "not an Ogg Vorbis file"},
      {"the headers only", TestOgg::Headers(music), "no samples"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(OggDecoder::ReadFormat(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
