// Clips loaded by resource path from the content folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/ogg_decoder.h"
#include "engine/audio/test_ogg.h"
#include "engine/audio/test_wav.h"
#include "engine/resources/resources.h"
#include "support/test_engine.h"

using engine::AudioClip;
using engine::Resources;
using testing_support::TestOgg;
using testing_support::TestWav;

namespace {

class AudioClipLoadTest : public ::testing::Test {
 protected:
  AudioClipLoadTest() {
    std::filesystem::create_directories(Generated() / "Audio");
    std::filesystem::create_directories(Source() / "Audio");
    Resources::SetSearchRoots({Generated().string(), Source().string()});
  }

  std::filesystem::path Generated() const { return game.DataDir() / "generated"; }
  std::filesystem::path Source() const { return game.DataDir() / "source"; }
  // The unnamed stream closes at the end of the statement, so the bytes are on disk before a test
  // loads them. Binary mode keeps line-end bytes from being changed on Windows.
  static void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }

  // As a member it exists before the constructor body runs, which needs its data directory for the
  // folders.
  testing_support::TestEngine game;
};

TEST_F(AudioClipLoadTest, SamePathGivesTheSameClipWhileItIsHeld) {
  // 800 frames at 8000 per second last 0.1 s.
  Write(Source() / "Audio/Tap.wav", TestWav::Bytes(8000, 1, std::vector<int16_t>(800, 100)));
  auto first = AudioClip::Load("Audio/Tap");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Name(), "Audio/Tap");
  EXPECT_FLOAT_EQ(first->Length(), 0.1f);
  // The first pointer is still held here, which is what the promise of one shared clip depends on.
  EXPECT_EQ(AudioClip::Load("Audio/Tap"), first) << "clips compare by identity";
}

TEST_F(AudioClipLoadTest, GeneratedContentComesBeforeSourceContent) {
  // The two files differ in length, 800 frames against 400, so the frame count tells which folder
  // the clip came from.
  Write(Source() / "Audio/Tap.wav", TestWav::Bytes(8000, 1, std::vector<int16_t>(800, 1)));
  Write(Generated() / "Audio/Tap.wav", TestWav::Bytes(8000, 1, std::vector<int16_t>(400, 2)));
  auto clip = AudioClip::Load("Audio/Tap");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->FrameCount(), 400u);
}

TEST_F(AudioClipLoadTest, MissingOrBrokenFilesGiveNoClip) {
  // Tried before the broken file, because a refusal writes to the log and a missing file must not.
  EXPECT_EQ(AudioClip::Load("Audio/Nothing"), nullptr);
  EXPECT_TRUE(game.LogLines().empty()) << "a missing clip is the caller's to report";

  Write(Source() / "Audio/Broken.wav", "RIFF\x10\x00\x00\x00WAVEjunk");
  EXPECT_EQ(AudioClip::Load("Audio/Broken"), nullptr);
  EXPECT_TRUE(game.Logged("Audio clip Audio/Broken refused"));
}

TEST_F(AudioClipLoadTest, LoadsOggVorbisWithItsLength) {
  const std::string ogg = TestOgg::MusicBytes();
  ASSERT_FALSE(ogg.empty()) << TestOgg::MusicFile() << " was not generated (build boltfall_sounds)";
  Write(Source() / "Audio/Loop.ogg", ogg);
  auto clip = AudioClip::Load("Audio/Loop");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->SampleRate(), 44100);
  // In Ogg Vorbis the granule position counts frames from the start, so the one on the last page
  // is the length of the whole clip.
  EXPECT_EQ(static_cast<int64_t>(clip->FrameCount()), TestOgg::LastGranule(ogg));
  EXPECT_NEAR(clip->Length(), static_cast<double>(TestOgg::LastGranule(ogg)) / 44100.0, 1e-4);
}

// The music stays compressed until it is first played: its length comes from the headers and
// does not change when it is decoded.
TEST_F(AudioClipLoadTest, AnOggClipIsDecodedOnlyWhenItsSamplesAreWanted) {
  const std::string ogg = TestOgg::MusicBytes();
  Write(Source() / "Audio/Loop.ogg", ogg);
  auto clip = AudioClip::Load("Audio/Loop");
  ASSERT_TRUE(clip);
  EXPECT_FALSE(clip->IsDecoded());
  // Read before the samples are asked for, so it is the length taken from the headers and can be
  // compared with the decoded one.
  const size_t declared = clip->FrameCount();
  const std::vector<int16_t>& samples = clip->Samples();
  EXPECT_TRUE(clip->IsDecoded());
  // The samples of both channels lie in one list, so there are two for each frame.
  EXPECT_EQ(samples.size(), declared * 2);
  EXPECT_EQ(clip->FrameCount(), declared);
  // The same address on a second call shows that the list was kept and not built again.
  EXPECT_EQ(&clip->Samples(), &samples) << "decoded once";
  std::string error;
  // Decoding the same bytes directly must give the same samples, so waiting changes only when the
  // work is done.
  EXPECT_EQ(engine::OggDecoder::Decode(ogg, error)->samples, samples);
}

// A file whose headers are sound but whose audio is damaged loads, and plays silent once found out.
TEST_F(AudioClipLoadTest, DamagedAudioFoundWhenPlayedLeavesASilentClip) {
  std::string damaged = TestOgg::MusicBytes();
  const auto pages = TestOgg::Pages(damaged);
  ASSERT_GT(pages.size(), 20u);
  // A page from the middle lies well away from the headers at the front and the length on the last
  // page. Its first 30 bytes are left alone, which covers the 27 fixed bytes of an Ogg page
  // header, so the page is still found but its contents are ruined.
  const TestOgg::Page& middle = pages[pages.size() / 2];
  std::fill_n(damaged.begin() + static_cast<std::ptrdiff_t>(middle.offset + 30), middle.size - 30, '\x55');
  Write(Source() / "Audio/Damaged.ogg", damaged);
  auto clip = AudioClip::Load("Audio/Damaged");
  ASSERT_TRUE(clip);
  // Until the samples are wanted the clip reports the length its headers promise. The failed
  // decode then brings both frame count and length down to zero, so callers must not keep the
  // earlier value.
  EXPECT_GT(clip->FrameCount(), 0u);
  EXPECT_TRUE(clip->Samples().empty());
  EXPECT_EQ(clip->FrameCount(), 0u);
  EXPECT_EQ(clip->Length(), 0.0f);
  EXPECT_TRUE(game.Logged("Audio clip Audio/Damaged plays silent: its audio is damaged"));
}

// A clip that moved from PCM to compressed may leave its old file in a content folder.
TEST_F(AudioClipLoadTest, TheCompressedFileWinsOverAWavOfTheSameName) {
  // Both files are in the same folder, so the order of the search roots cannot decide. The sample
  // rate gives the winner away: 8000 for the WAV, 44100 for the compressed file.
  Write(Source() / "Audio/Loop.wav", TestWav::Bytes(8000, 1, std::vector<int16_t>(800, 1)));
  Write(Source() / "Audio/Loop.ogg", TestOgg::MusicBytes());
  auto clip = AudioClip::Load("Audio/Loop");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->SampleRate(), 44100);
}

TEST_F(AudioClipLoadTest, ABrokenOggIsRefusedNamingTheFile) {
  // The text begins with the mark of an Ogg page, so looking at the first four bytes alone would
  // let it through.
  Write(Source() / "Audio/Broken.ogg", "OggS but not really");
  EXPECT_EQ(AudioClip::Load("Audio/Broken"), nullptr);
  EXPECT_TRUE(game.Logged("Audio clip Audio/Broken refused: it is not an Ogg Vorbis file"));
  // The path given to Load has no extension, so the log must add the file name to show which kind
  // of file was refused.
  EXPECT_TRUE(game.Logged("Broken.ogg"));
}

TEST_F(AudioClipLoadTest, AFolderInPlaceOfAnOggIsReported) {
  // A folder under the expected file name counts as something found but unusable, so it is logged
  // where a missing file would stay quiet.
  std::filesystem::create_directories(Source() / "Audio/Odd.ogg");
  EXPECT_EQ(AudioClip::Load("Audio/Odd"), nullptr);
  EXPECT_TRUE(game.Logged("Odd.ogg is a folder, not a sound file"));
}

}  // namespace
