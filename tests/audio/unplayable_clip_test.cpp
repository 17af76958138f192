// A sound that cannot be played (no file, an empty file, a folder in its place, bytes that are not
// a WAV) says so in the log, naming the file and what is wrong, for music and effects alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "audio/audio_manager_fixture.h"
#include "engine/audio/audio_source.h"

namespace {

enum class Trouble { Missing, Empty, Folder, NotAWav };

struct Case {
  const char* name;
  Trouble trouble;
  const char* says;  // what the log line tells about the file
};

class UnplayableClipTest : public testing_support::AudioManagerFixture, public ::testing::WithParamInterface<Case> {
 protected:
  // Puts the trouble where "Audio/Music.wav" would be.
  void Prepare() {
    const std::filesystem::path file = game.DataDir() / "content" / "Audio" / "Music.wav";
    std::filesystem::create_directories(file.parent_path());
    switch (GetParam().trouble) {
      case Trouble::Missing: break;
      case Trouble::Empty: std::ofstream(file, std::ios::binary).flush(); break;
      case Trouble::Folder: std::filesystem::create_directories(file); break;
      case Trouble::NotAWav: std::ofstream(file, std::ios::binary) << "not a sound"; break;
    }
    filePath = file.string();
  }
  // The line that names the file, or for a missing one the line that names the path.
  bool ToldWhy(const std::string& notFoundLine) const {
    for (const std::string& line : game.LogLines()) {
      const bool namesFile =
          line.find(filePath) != std::string::npos && line.find(GetParam().says) != std::string::npos;
      const bool missing = GetParam().trouble == Trouble::Missing && line.find(notFoundLine) != std::string::npos;
      if (namesFile || missing) return true;
    }
    return false;
  }
  std::string filePath;
};

TEST_P(UnplayableClipTest, BackgroundMusicSaysWhyItIsSilent) {
  Prepare();
  Manager().PlayBgMusic("Audio/Music");
  EXPECT_EQ(Manager().BgmAudioSource()->Clip(), nullptr);
  EXPECT_TRUE(ToldWhy("Music not found: Audio/Music")) << GetParam().name;
  EXPECT_TRUE(game.Logged("Music not found: Audio/Music")) << "the caller's side of it";
}

TEST_P(UnplayableClipTest, KeyedMusicSaysWhyItIsSilent) {
  Prepare();
  EXPECT_FALSE(Manager().PlayMusic("Audio/Music"));
  EXPECT_TRUE(ToldWhy("Music not found: Audio/Music")) << GetParam().name;
}

TEST_P(UnplayableClipTest, AnEffectSaysWhyItIsSilent) {
  Prepare();
  EXPECT_EQ(Manager().PlaySoundEffect("Audio/Music"), nullptr);
  EXPECT_TRUE(ToldWhy("Sound not found: Audio/Music")) << GetParam().name;
  EXPECT_TRUE(game.Logged("Sound not found: Audio/Music"));
}

INSTANTIATE_TEST_SUITE_P(Troubles, UnplayableClipTest,
                         ::testing::Values(Case{"Missing", Trouble::Missing, ""},
                                           Case{"Empty", Trouble::Empty, " is empty"},
                                           Case{"Folder", Trouble::Folder, " is a folder, not a sound file"},
                                           Case{"NotAWav", Trouble::NotAWav, "refused: it is not a RIFF/WAVE file"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
