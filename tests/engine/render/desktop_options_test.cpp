#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/desktop_options.h"

namespace {

engine::DesktopOptions Parse(std::vector<std::string> args, std::vector<std::string>* rest = nullptr) {
  args.insert(args.begin(), "boltfall");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return engine::ParseDesktopOptions(static_cast<int>(argv.size()), argv.data(), rest);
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
  const auto o = Parse({"--level", "--headless", "--frames", "30", "7", "--screenshot", "out.png", "--fixed-dt",
                        "0.02", "--size", "720x1280", "--fullscreen"},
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
  const Case cases[] = {{{"--frames", "ten"}}, {{"--frames", "-3"}}, {{"--fixed-dt", "0"}},
                        {{"--fixed-dt", "fast"}}, {{"--size", "720"}}, {{"--size", "0x100"}}, {{"--size", "10x20px"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const auto o = Parse(c.args);
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.fixedDt, 0.0f);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
  }
}

TEST(DesktopOptionsTest, AValueOptionAtTheEndIsPassedOn) {
  std::vector<std::string> rest;
  const auto o = Parse({"--screenshot"}, &rest);
  EXPECT_TRUE(o.screenshot.empty());
  EXPECT_EQ(rest, (std::vector<std::string>{"--screenshot"}));
}

}  // namespace
