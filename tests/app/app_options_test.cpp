#include "app/app_options.h"
#include "app/exit_status.h"
#include "app/version.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The arguments are taken by value because argv points at writable characters, and this copy stays
// alive until AppOptions::Parse has returned.
std::optional<AppOptions> Parse(std::vector<std::string> args, std::string& error) {
  // By convention argv[0] is the program name, so the real arguments start at index 1. The insert
  // has to come before the pointers are collected: it may move the strings and leave earlier
  // pointers dangling.
  args.insert(args.begin(), "boltfall");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  return AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(AppOptionsTest, GameOptionsAndTheDesktopOnesTogether) {
  std::string error;
  auto options = Parse(
      {"--level", "7", "--headless", "--stats", "e.jsonl", "--frames", "30", "--data-dir", "/tmp/x", "--grant-videos"},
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
  EXPECT_FALSE(options->meetHints) << "a script holds the first-meeting hints unless asked";
  options = Parse({"--script", "s.play", "--meet-hints"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->meetHints);
}

TEST(AppOptionsTest, BadInputIsRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  for (const Case& c :
       {Case{{"--level", "0"}, "--level needs a level number from 1 to 119, not \"0\""},
        Case{{"--level", "12x"}, "--level needs a level number from 1 to 119, not \"12x\""},
        Case{{"--level", "120"}, "--level needs a level number from 1 to 119, not \"120\""},
        Case{{"--level", "4294967297"}, "--level needs a level number from 1 to 119, not \"4294967297\""},
        Case{{"--stats"}, "Unknown or incomplete option \"--stats\""},
        Case{{"--cheat"}, "Unknown or incomplete option \"--cheat\""},
        Case{{"--frames", "4294967297"},
             "--frames needs a whole number of frames from 1 to 10000000, not \"4294967297\""},
        Case{{"--frames", "0"}, "--frames needs a whole number of frames from 1 to 10000000, not \"0\""},
        Case{{"--frames", "ten"}, "--frames needs a whole number of frames from 1 to 10000000, not \"ten\""},
        Case{{"--fixed-dt", "1e-30"}, "--fixed-dt needs a frame time in seconds from 0.001 to 1, not \"1e-30\""},
        Case{{"--fixed-dt", "inf"}, "--fixed-dt needs a frame time in seconds from 0.001 to 1, not \"inf\""},
        Case{{"--fixed-dt", "1e39"}, "--fixed-dt needs a frame time in seconds from 0.001 to 1, not \"1e39\""},
        Case{{"--fixed-dt", "nan"}, "--fixed-dt needs a frame time in seconds from 0.001 to 1, not \"nan\""},
        Case{{"--size", "99999999999x1"},
             "--size needs a size WxH with each side from 16 to 4096 pixels, not \"99999999999x1\""},
        Case{{"--size", "20000x20000", "--screenshot", "F"},
             "--size needs a size WxH with each side from 16 to 4096 pixels, not \"20000x20000\""},
        Case{{"--size", "540x960x2"},
             "--size needs a size WxH with each side from 16 to 4096 pixels, not \"540x960x2\""},
        Case{{"--screenshot", ""}, "--screenshot needs a file name, not \"\""},
        Case{{"--data-dir", ""}, "--data-dir needs a folder name, not \"\""},
        Case{{"--level-file", ""}, "--level-file needs a level file, not \"\""},
        Case{{"--script", ""}, "--script needs a script file, not \"\""},
        Case{{"--log", ""}, "--log needs a file name, not \"\""},
        Case{{"--record", "taps.play", "--headless"},
             "--record records a window session; it cannot be used with --headless or --script"},
        Case{{"--meet-hints"}, "--meet-hints is for a script run; a window session always opens the hints"},
        Case{{"--record", "taps.play", "--script", "s.play"},
             "--record records a window session; it cannot be used with --headless or --script"}}) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
    EXPECT_EQ(error, c.error);
  }
}

TEST(AppOptionsTest, ValuesAtTheEndsOfTheirRangesAreTaken) {
  std::string error;
  // The size covers both ends at once: the width is the smallest side allowed and the height the
  // largest. --record is accepted because neither --headless nor --script is present.
  auto options = Parse({"--frames", "10000000", "--fixed-dt", "0.001", "--size", "16x4096", "--level-file",
                        "/tmp/proposal.json", "--record", "taps.play"},
                       error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->desktop.frames, 10000000);
  EXPECT_FLOAT_EQ(options->desktop.fixedDt, 0.001f);
  EXPECT_EQ(options->desktop.width, 16);
  EXPECT_EQ(options->desktop.height, 4096);
  EXPECT_EQ(options->levelFile, "/tmp/proposal.json");
  EXPECT_EQ(options->recordFile, "taps.play");
  EXPECT_FALSE(options->desktop.headless);
}

TEST(AppOptionsTest, HelpIsAnOptionAndTheUsageNamesEveryOption) {
  for (const char* help : {"--help", "-h"}) {
    std::string error;
    auto options = Parse({help}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->help);
  }
  const std::string usage = AppOptions::Usage();
  for (const char* name : {"--headless", "--frames", "--fixed-dt", "--screenshot", "--size", "--fullscreen", "--level ",
                           "--level-file", "--script", "--record", "--stats", "--log", "--data-dir", "--grant-videos",
                           "--meet-hints", "--version", "--help"})
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  EXPECT_NE(usage.find("1 to 10000000"), std::string::npos) << "the limits are in the usage";
}

TEST(AppOptionsTest, VersionIsAnOptionAndNamesTheRelease) {
  std::string error;
  auto options = Parse({"--version"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->version);
  EXPECT_FALSE(options->help);
  // The release number leads, as a packager or a bug report reads it.
  EXPECT_TRUE(std::string(BoltfallVersion()).starts_with(BOLTFALL_TEST_PROJECT_VERSION)) << BoltfallVersion();
}

TEST(AppOptionsTest, VerboseIsAnOption) {
  std::string error;
  auto options = Parse({"--verbose", "--headless"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->verbose);
  EXPECT_FALSE(Parse({"--headless"}, error)->verbose);
}

// A script run tells its outcome by its exit status, apart from an error's 1; the usage says so.
TEST(AppOptionsTest, AScriptsOutcomeIsItsExitStatus) {
  EXPECT_EQ(exit_status::ForOutcome("won"), 0);
  EXPECT_EQ(exit_status::ForOutcome("lost"), exit_status::kLost);
  EXPECT_EQ(exit_status::ForOutcome("running"), exit_status::kStillPlaying);
  for (int status : {exit_status::kLost, exit_status::kStillPlaying, exit_status::kAlreadyRunning})
    EXPECT_NE(status, exit_status::kError);
  EXPECT_NE(exit_status::kLost, exit_status::kStillPlaying);
  EXPECT_NE(AppOptions::Usage().find("exit status: 0 "), std::string::npos);
}

}  // namespace

TEST(AppOptionsTest, TheEditorOpensOnAFileOrANewBoard) {
  struct Case {
    std::vector<std::string> args;
    std::string file;
  };
  const Case cases[] = {
      {{"--edit"}, ""},
      {{"--edit", "mine.json"}, "mine.json"},
      {{"--edit", "--headless"}, ""},  // the next option is not a file
      {{"--edit", "mine.json", "--frames", "3"}, "mine.json"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto options = Parse(c.args, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->edit);
    EXPECT_EQ(options->editFile, c.file);
  }
  std::string error;
  EXPECT_FALSE(Parse({"--edit", "--level-file", "l.json"}, error));
  EXPECT_EQ(error, "--edit opens the level editor; it cannot be used with --record or --level-file");
  EXPECT_NE(AppOptions::Usage().find("--edit [FILE]"), std::string::npos);
}

TEST(AppOptionsTest, ASharedLevelIsPlayedAloneAndItsProofHeadless) {
  std::string error;
  const auto options = Parse({"--level-link", "1abc", "--play-proof"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->levelLink, "1abc");
  EXPECT_TRUE(options->playProof);
  EXPECT_TRUE(options->desktop.headless) << "a proof plays without a window, as a script does";
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--play-proof"}, "--play-proof plays the proof of a --level-link"},
      {{"--level-link", "1abc", "--edit"},
       "--level-link plays a shared level; it cannot be used with --edit, --script or --level-file"},
      {{"--level-link", "1abc", "--script", "s.play"},
       "--level-link plays a shared level; it cannot be used with --edit, --script or --level-file"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
    EXPECT_EQ(error, c.error);
  }
}
