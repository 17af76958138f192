#include "app/content_locator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/test_engine.h"

namespace {

namespace fs = std::filesystem;

class ContentLocatorTest : public ::testing::Test {
 protected:
  // A folder that holds the first level, as shipped content does.
  fs::path MakeContent(const fs::path& folder) {
    fs::create_directories(folder / "Levels");
    std::ofstream(folder / "Levels" / "1.json") << "{}";
    return folder;
  }
  fs::path Root() const { return engine.DataDir(); }

  testing_support::TestEngine engine;
};

TEST_F(ContentLocatorTest, FindsContentBesideTheProgramOrInItsInstallPrefix) {
  struct Case {
    const char* content;  // where the content is, under the root
    const char* program;  // where the program is
  };
  for (const Case& c : {Case{"build/app/content", "build/app/boltfall"},
                        Case{"usr/share/boltfall/content", "usr/games/boltfall"},  // the Debian package
                        Case{"usr/share/boltfall/content", "usr/bin/boltfall"},
                        Case{"opt/game/share/boltfall/content", "opt/game/bin/boltfall"}}) {
    const fs::path content = MakeContent(Root() / c.content);
    std::string error;
    const auto found = ContentLocator::Find({"", "", Root() / c.program}, error);
    ASSERT_TRUE(found) << c.content << ": " << error;
    EXPECT_EQ(fs::canonical(*found), fs::canonical(content)) << c.content;
    fs::remove_all(Root() / fs::path(c.content).begin()->string());
  }
}

TEST_F(ContentLocatorTest, AFolderAskedForWinsAndMustBeContent) {
  const fs::path beside = MakeContent(Root() / "bin" / "content");
  const fs::path asked = MakeContent(Root() / "asked");
  const fs::path program = Root() / "bin" / "boltfall";
  std::string error;
  EXPECT_EQ(fs::canonical(*ContentLocator::Find({asked.string(), "", program}, error)), fs::canonical(asked));
  EXPECT_EQ(fs::canonical(*ContentLocator::Find({"", asked.string(), program}, error)), fs::canonical(asked))
      << "the environment variable";
  // A folder asked for by name that holds no levels is an error, not a reason to look elsewhere.
  EXPECT_FALSE(ContentLocator::Find({(Root() / "nothing").string(), "", program}, error));
  EXPECT_NE(error.find("--content"), std::string::npos) << error;
  EXPECT_NE(error.find((Root() / "nothing").string()), std::string::npos) << error;
  // Shows that usable content was there beside the program while the request above was refused.
  EXPECT_TRUE(fs::exists(beside));
}

TEST_F(ContentLocatorTest, NoContentAnywhereNamesEveryFolderTried) {
  std::string error;
  EXPECT_FALSE(ContentLocator::Find({"", "", Root() / "bin" / "boltfall"}, error));
  EXPECT_NE(error.find((Root() / "bin" / "content").string()), std::string::npos) << error;
  EXPECT_NE(error.find((Root() / "share" / "boltfall" / "content").string()), std::string::npos) << error;
  EXPECT_NE(error.find("BOLTFALL_CONTENT_DIR"), std::string::npos) << error;
}

}  // namespace
