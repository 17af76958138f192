#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/backend/sdl/desktop_runner.h"
#include "engine/core/engine.h"
#include "engine/backend/sdl/font_library.h"
#include "engine/resources/resources.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;

bool HasInk(const engine::PixelImage& image) {
  return std::any_of(image.pixels.begin(), image.pixels.end(), [](uint32_t p) { return (p >> 24) > 128; });
}

TEST(FontLibraryTest, RendersWhiteLettersOnTransparentPixels) {
  engine::Engine engine;  // the faces are found in the engine\'s content folders
  engine::FontLibrary fonts;
  const auto image = fonts.Render("LEVEL 7", engine::TextStyle{40, true});
  ASSERT_FALSE(image.Empty());
  EXPECT_TRUE(HasInk(image));
  for (uint32_t p : image.pixels) {
    if ((p >> 24) > 0) {
      ASSERT_EQ(p & 0xffffff, 0xffffffu);
    }
  }
  EXPECT_EQ(image.At(0, 0) >> 24, 0u);  // the corner is clear of the letters
  EXPECT_GT(image.height, 40);          // a line is taller than the letters' size
}

TEST(FontLibraryTest, OutlineGrowsTheLineOnEverySide) {
  engine::Engine engine;  // the faces are found in the engine\'s content folders
  engine::FontLibrary fonts;
  const auto plain = fonts.Render("Next", engine::TextStyle{48, true});
  const auto outlined = fonts.Render("Next", engine::TextStyle{48, true, 3});
  EXPECT_EQ(outlined.width, plain.width + 6);
  EXPECT_EQ(outlined.height, plain.height + 6);
}

TEST(FontLibraryTest, EmptyTextIsAnEmptyPicture) {
  engine::Engine engine;  // the faces are found in the engine\'s content folders
  engine::FontLibrary fonts;
  EXPECT_TRUE(fonts.Render("", engine::TextStyle{32, false}).Empty());
}

// The faces are found through the content search folders only: a folder holding nothing but
// copies of the shipped fonts is enough, and one without them leaves the game without letters.
class FontContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoots_ = engine::Resources::SearchRoots();
    folder_ = game_.DataDir() / "content";
    fs::create_directories(folder_ / "Fonts");
  }
  void TearDown() override { engine::Resources::SetSearchRoots(savedRoots_); }

  // Copies the build's fonts into the private content folder and searches only there.
  void UseCopiedFonts() {
    for (const char* path : engine::FontLibrary::kAllFaces) {
      const std::string shipped = engine::Resources::FindFile(path, {".ttf"});
      ASSERT_FALSE(shipped.empty()) << path;
      fs::copy_file(shipped, folder_ / (std::string(path) + ".ttf"));
    }
    engine::Resources::SetSearchRoots({folder_.string()});
  }

  testing_support::TestEngine game_;
  std::vector<std::string> savedRoots_;
  fs::path folder_;
};

TEST_F(FontContentTest, FacesComeFromTheContentFolder) {
  UseCopiedFonts();
  EXPECT_EQ(engine::FontLibrary::MissingFaces(), "");
  engine::FontLibrary fonts;
  for (bool bold : {false, true}) EXPECT_TRUE(HasInk(fonts.Render("02:59", engine::TextStyle{40, bold})));
  EXPECT_FALSE(game_.Logged("font"));
}

TEST_F(FontContentTest, LettersTheDisplayFaceLacksComeFromTheFallbackFace) {
  UseCopiedFonts();
  engine::FontLibrary fonts;
  const engine::TextStyle style{40, true};
  EXPECT_TRUE(fonts.DisplayFaceCovers("LEVEL COMPLETE! 12:05 +600", style));
  // Arrows and check marks are not in the display face; the line is set whole in the fallback.
  for (const char* text : {"\xE2\x9C\x93 Done", "Next \xE2\x86\x92"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(fonts.DisplayFaceCovers(text, style));
    EXPECT_TRUE(HasInk(fonts.Render(text, style)));
  }
  // The timer's Chinese units are in neither Latin face; the Chinese face sets such a line whole,
  // its digits included, in either weight.
  for (bool bold : {false, true}) {
    const engine::TextStyle cjk{40, bold};
    EXPECT_TRUE(fonts.Provides("1\u5c0f\u65f659\u5206", cjk));
    EXPECT_TRUE(HasInk(fonts.Render("1\u5c0f\u65f659\u5206", cjk)));
  }
}

TEST_F(FontContentTest, AMissingFaceIsAClearStartUpError) {
  engine::Resources::SetSearchRoots({folder_.string()});
  const std::string missing = engine::FontLibrary::MissingFaces();
  EXPECT_NE(missing.find("Fonts/Display-Regular.ttf is missing"), std::string::npos) << missing;
  EXPECT_NE(missing.find(folder_.string()), std::string::npos) << missing;

  engine::DesktopOptions options;
  options.headless = true;
  bool quit = false;
  EXPECT_EQ(engine::RunDesktop(options, [&] { quit = true; }), 1);
  EXPECT_FALSE(quit);  // refused before the game ran
  EXPECT_TRUE(game_.Logged("Fonts/Display-Regular.ttf is missing"));
}

TEST_F(FontContentTest, WithoutTheFontsTextIsEmptyAndLoggedOnce) {
  engine::Resources::SetSearchRoots({folder_.string()});
  engine::FontLibrary fonts;
  EXPECT_TRUE(fonts.Render("LEVEL 7", engine::TextStyle{40, true}).Empty());
  EXPECT_TRUE(fonts.Render("Next", engine::TextStyle{20, false}).Empty());
  EXPECT_EQ(game_.CountLogged("is missing from the game's content"), 1);
}

}  // namespace
