#include "app/app_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::optional<AppOptions> Parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "boltfall");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  return AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(AppOptionsTest, GameOptionsAndTheDesktopOnesTogether) {
  std::string error;
  auto options = Parse({"--level", "7", "--headless", "--stats", "e.jsonl", "--frames", "30", "--data-dir", "/tmp/x",
                        "--grant-videos"},
                       error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->level, 7);
  EXPECT_EQ(options->statsFile, "e.jsonl");
  EXPECT_EQ(options->dataDir, "/tmp/x");
  EXPECT_TRUE(options->desktop.headless);
  EXPECT_EQ(options->desktop.frames, 30);
  EXPECT_TRUE(options->grantVideos);
}

TEST(AppOptionsTest, VideosAreDeclinedUnlessAsked) {
  std::string error;
  auto options = Parse({}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_FALSE(options->grantVideos);
}

TEST(AppOptionsTest, AScriptAlwaysRunsWithoutAWindow) {
  std::string error;
  auto options = Parse({"--script", "content/Scripts/1.play"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->desktop.headless);
}

TEST(AppOptionsTest, BadInputIsRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  for (const Case& c : {Case{{"--level", "0"}, "--level needs a level number from 1 to 119, not \"0\""},
                        Case{{"--level", "12x"}, "--level needs a level number from 1 to 119, not \"12x\""},
                        Case{{"--level", "120"}, "--level needs a level number from 1 to 119, not \"120\""},
                        Case{{"--stats"}, "Unknown or incomplete option \"--stats\""},
                        Case{{"--cheat"}, "Unknown or incomplete option \"--cheat\""}}) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
