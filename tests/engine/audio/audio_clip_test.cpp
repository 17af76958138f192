// Clips loaded by resource path from the content folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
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
  ~AudioClipLoadTest() override { Resources::Reset(); }

  std::filesystem::path Generated() const { return game.DataDir() / "generated"; }
  std::filesystem::path Source() const { return game.DataDir() / "source"; }
  static void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }

  testing_support::TestEngine game;
};

TEST_F(AudioClipLoadTest, SamePathGivesTheSameClipWhileItIsHeld) {
  Write(Source() / "Audio/Tap.wav", TestWav::Bytes(8000, 1, std::vector<int16_t>(800, 100)));
  auto first = AudioClip::Load("Audio/Tap");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Name(), "Audio/Tap");
  EXPECT_FLOAT_EQ(first->Length(), 0.1f);
  EXPECT_EQ(AudioClip::Load("Audio/Tap"), first) << "clips compare by identity";
}

TEST_F(AudioClipLoadTest, GeneratedContentComesBeforeSourceContent) {
  Write(Source() / "Audio/Tap.wav", TestWav::Bytes(8000, 1, std::vector<int16_t>(800, 1)));
  Write(Generated() / "Audio/Tap.wav", TestWav::Bytes(8000, 1, std::vector<int16_t>(400, 2)));
  auto clip = AudioClip::Load("Audio/Tap");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->FrameCount(), 400u);
}

TEST_F(AudioClipLoadTest, MissingOrBrokenFilesGiveNoClip) {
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
  EXPECT_EQ(static_cast<int64_t>(clip->FrameCount()), TestOgg::LastGranule(ogg));
  EXPECT_NEAR(clip->Length(), static_cast<double>(TestOgg::LastGranule(ogg)) / 44100.0, 1e-4);
}

// A clip that moved from PCM to compressed may leave its old file in a content folder.
TEST_F(AudioClipLoadTest, TheCompressedFileWinsOverAWavOfTheSameName) {
  Write(Source() / "Audio/Loop.wav", TestWav::Bytes(8000, 1, std::vector<int16_t>(800, 1)));
  Write(Source() / "Audio/Loop.ogg", TestOgg::MusicBytes());
  auto clip = AudioClip::Load("Audio/Loop");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->SampleRate(), 44100);
}

TEST_F(AudioClipLoadTest, ABrokenOggIsRefusedNamingTheFile) {
  Write(Source() / "Audio/Broken.ogg", "OggS but not really");
  EXPECT_EQ(AudioClip::Load("Audio/Broken"), nullptr);
  EXPECT_TRUE(game.Logged("Audio clip Audio/Broken refused: it is not an Ogg Vorbis file"));
  EXPECT_TRUE(game.Logged("Broken.ogg"));
}

TEST_F(AudioClipLoadTest, AFolderInPlaceOfAnOggIsReported) {
  std::filesystem::create_directories(Source() / "Audio/Odd.ogg");
  EXPECT_EQ(AudioClip::Load("Audio/Odd"), nullptr);
  EXPECT_TRUE(game.Logged("Odd.ogg is a folder, not a sound file"));
}

}  // namespace
