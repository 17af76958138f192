/*
 * Runs AppOptions::Parse on made-up command lines and checks the ad mode it settles on, the
 * video-grant flag that goes with it, and the error text for a refused mode.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_options.h"

namespace {

std::optional<AppOptions> ParseArgs(std::vector<std::string> args, std::string& error) {
  // Parse gets a full argv, so the program name takes slot 0 and the options start at 1.
  args.insert(args.begin(), "boltfall");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(AdsOption, ChoosesTheAdNetworkWithTheDemoHostByDefault) {
  struct Case {
    std::vector<std::string> args;
    const char* ads;
    bool grantVideos;
  };
  // Later options win: --grant-videos gives grant and true, then --ads none takes that back to
  // none and false.
  const Case cases[] = {
      {{}, "demo", false},
      {{"--ads", "none"}, "none", false},
      {{"--ads", "demo"}, "demo", false},
      {{"--ads", "grant"}, "grant", true},
      {{"--grant-videos"}, "grant", true},
      {{"--grant-videos", "--ads", "none"}, "none", false},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<AppOptions> options = ParseArgs(c.args, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->ads, c.ads) << testing::PrintToString(c.args);
    EXPECT_EQ(options->grantVideos, c.grantVideos) << testing::PrintToString(c.args);
  }
}

TEST(AdsOption, RefusesAnUnknownMode) {
  // An empty value is refused rather than read as the default, and case counts.
  for (const char* mode : {"", "Demo", "all"}) {
    std::string error;
    EXPECT_FALSE(ParseArgs({"--ads", mode}, error)) << mode;
    EXPECT_NE(error.find("--ads needs demo, none or grant"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(ParseArgs({"--ads"}, error));
}

}  // namespace
