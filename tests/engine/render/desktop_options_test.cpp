#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/desktop_options.h"

namespace {

// Puts a program name in front, as argv[0] would be. The char pointers refer to the strings inside
// args, so args must not change once argv is filled.
engine::DesktopOptions Parse(std::vector<std::string> args, std::vector<std::string>* rest = nullptr,
                             std::string* error = nullptr) {
  args.insert(args.begin(), "boltfall");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return engine::ParseDesktopOptions(static_cast<int>(argv.size()), argv.data(), rest, error);
}

TEST(DesktopOptionsTest, DefaultsAreAPortraitWindowRunningUntilClosed) {
  const auto o = Parse({});
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.frames, 0);
  EXPECT_EQ(o.width, 540);
  EXPECT_EQ(o.height, 960);
  EXPECT_TRUE(o.screenshot.empty());
}

TEST(DesktopOptionsTest, ReadsEveryOptionAndPassesTheRestOnInOrder) {
  std::vector<std::string> rest;
  const auto o = Parse({"--level", "--headless", "--frames", "30", "7", "--screenshot", "out.png", "--fixed-dt", "0.02",
                        "--size", "720x1280", "--fullscreen"},
                       &rest);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_FLOAT_EQ(o.fixedDt, 0.02f);
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_TRUE(o.fullScreen);
  EXPECT_EQ(rest, (std::vector<std::string>{"--level", "7"}));
}

TEST(DesktopOptionsTest, MalformedValuesKeepTheDefaults) {
  struct Case {
    std::vector<std::string> args;
  };
  const Case cases[] = {{{"--frames", "ten"}}, {{"--frames", "-3"}},  {{"--fixed-dt", "0"}},  {{"--fixed-dt", "fast"}},
                        {{"--size", "720"}},   {{"--size", "0x100"}}, {{"--size", "10x20px"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const auto o = Parse(c.args);
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.fixedDt, 0.0f);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
  }
}

TEST(DesktopOptionsTest, AnOutOfRangeValueIsReportedOnceWithTheRange) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--frames", "4294967297"}, "--frames needs a whole number of frames from 1 to 10000000, not \"4294967297\""},
      {{"--fixed-dt", "1e-30", "--frames", "0"},
       "--fixed-dt needs a frame time in seconds from 0.001 to 1, not \"1e-30\""},
      {{"--size", "99999999999x1"},
       "--size needs a size WxH with each side from 16 to 4096 pixels, not \"99999999999x1\""},
      {{"--size", "-540x960"}, "--size needs a size WxH with each side from 16 to 4096 pixels, not \"-540x960\""},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto o = Parse(c.args, nullptr, &error);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.width, 540);
  }
}

// With no value after it, the option is treated like an unknown argument and ends up in the rest.
TEST(DesktopOptionsTest, AValueOptionAtTheEndIsPassedOn) {
  std::vector<std::string> rest;
  const auto o = Parse({"--screenshot"}, &rest);
  EXPECT_TRUE(o.screenshot.empty());
  EXPECT_EQ(rest, (std::vector<std::string>{"--screenshot"}));
}

}  // namespace
