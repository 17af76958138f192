#include "engine/resources/content_source.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/backend/sdl/sdl_content_source.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/resources/resources.h"
#include "tests/engine/audio/test_wav.h"

namespace {

using engine::Resources;

// Content that is no file of the file system, as a phone's packed assets are not: every file the
// engine reads must come through here.
class MemoryContent : public engine::ContentSource {
 public:
  explicit MemoryContent(std::map<std::string, std::string> files) : files_(std::move(files)) {}
  bool IsFile(const std::string& file) const override { return files_.count(file) > 0; }
  std::unique_ptr<std::istream> Open(const std::string& file) const override {
    auto it = files_.find(file);
    if (it == files_.end()) return nullptr;
    ++opened;
    return std::make_unique<std::istringstream>(it->second);
  }
  mutable int opened = 0;

 private:
  std::map<std::string, std::string> files_;
};

TEST(ContentSourceTest, TextsTemplatesAndSoundsAreReadThroughTheInstalledSource) {
  engine::Engine engine;
  const std::string wav = testing_support::TestWav::Bytes(8000, 1, std::vector<int16_t>(800, 1000));
  auto owned = std::make_unique<MemoryContent>(std::map<std::string, std::string>{
      {"assets/Scripts/1.play", "tap 1 2\n"},
      {"assets/UI/Card.card", "Card from the packed content"},
      {"assets/Audio/Beep.wav", wav},
  });
  MemoryContent* content = owned.get();
  Resources::UseContentSource(std::move(owned));
  Resources::SetSearchRoots({"assets"});
  std::string readByReader;
  Resources::RegisterTemplateReader("UI/", ".card", [&](const std::string&, const std::string& text) {
    readByReader = text;
    return Resources::TemplateBuilder([](engine::Node*) { return engine::Node::Create("Card"); });
  });

  EXPECT_EQ(Resources::LoadText("Scripts/1.play"), std::optional<std::string>("tap 1 2\n"));
  EXPECT_NE(Resources::Instantiate("UI/Card"), nullptr);
  EXPECT_EQ(readByReader, "Card from the packed content");
  const std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load("Audio/Beep");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->Length(), 0.1f);
  EXPECT_EQ(content->opened, 3);
  EXPECT_EQ(Resources::FindFile("Scripts/2.play", {""}), "") << "what the source lacks is missing";
}

// SDL's file streams are what reads the packed files on a phone; on the desktop they read plain files.
TEST(ContentSourceTest, SdlsFileStreamsReadWholeFilesAndNoFolders) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("boltfall-sdl-content-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Levels");
  const std::string bytes(40000, 'x');
  std::ofstream(dir / "Levels/7.json", std::ios::binary) << bytes;
  engine::SdlContentSource sdl;
  EXPECT_TRUE(sdl.IsFile((dir / "Levels/7.json").string()));
  EXPECT_FALSE(sdl.IsFile((dir / "Levels/8.json").string()));
  EXPECT_FALSE(sdl.IsFile((dir / "Levels").string()));
  std::unique_ptr<std::istream> in = sdl.Open((dir / "Levels/7.json").string());
  ASSERT_NE(in, nullptr);
  std::stringstream read;
  read << in->rdbuf();
  EXPECT_EQ(read.str(), bytes);
  EXPECT_EQ(sdl.Open((dir / "Levels/8.json").string()), nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
