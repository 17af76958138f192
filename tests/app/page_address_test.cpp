// What a link to the browser page can make the game do: a table of addresses, hostile and
// allowed, with the command line each one lends and the parameters it has refused.
#include "app/page_address.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_options.h"

namespace {

struct Case {
  const char* query;
  std::vector<std::string> arguments;
  std::vector<std::string> refusedNames;  // as each refusal line quotes it
};

const char* kOnlyThese =
    "a link may choose only script=Scripts/N.play (a shipped proof) with level=N, play=LINK (a shared level) with "
    "proof, or edit";

TEST(PageAddressTest, OnlyAShippedProofAndItsLevelAreTaken) {
  const std::vector<Case> cases = {
      {"", {}, {}},
      {"?", {}, {}},
      {"?level=3&script=Scripts/3.play", {"--level", "3", "--script", "Scripts/3.play"}, {}},
      {"script=Scripts/3.play&level=3", {"--level", "3", "--script", "Scripts/3.play"}, {}},
      {"?script=Scripts/119.play", {"--script", "Scripts/119.play"}, {}},
      {"?script=Scripts%2F7.play&level=7", {"--level", "7", "--script", "Scripts/7.play"}, {}},
      {"?&&script=Scripts/1.play&", {"--script", "Scripts/1.play"}, {}},
      // What a link must never do: write files, move the data folder, change payments.
      {"?record=/data/prefs.db&ads=grant&data-dir=/x", {}, {"record=/data/prefs.db", "ads=grant", "data-dir=/x"}},
      {"?grant-videos", {}, {"grant-videos"}},
      {"?stats=/data/prefs.db&log=/data/prefs.db&screenshot=/data/prefs.db",
       {},
       {"stats=/data/prefs.db", "log=/data/prefs.db", "screenshot=/data/prefs.db"}},
      {"?content=/data&level-file=/data/prefs.db", {}, {"content=/data", "level-file=/data/prefs.db"}},
      {"?headless&frames=1&size=16x16&fixed-dt=1&help",
       {},
       {"headless", "frames=1", "size=16x16", "fixed-dt=1", "help"}},
      // A name is matched as written: no dashes, case or spaces that the command line would take.
      {"?--record=x&-level=2&Level=2&level%20=2", {}, {"--record=x", "-level=2", "Level=2", "level =2"}},
      // The level alone would rewrite the player's stored level.
      {"?level=50", {}, {"level=50"}},
      {"?level=5&script=Scripts/4.play", {"--script", "Scripts/4.play"}, {"level=5"}},
      {"?level=05&script=Scripts/5.play", {"--script", "Scripts/5.play"}, {"level=05"}},
      {"?level=120&script=Scripts/120.play", {}, {"script=Scripts/120.play", "level=120"}},
      // A script is a shipped name, never a path into the page's files.
      {"?script=/data/prefs.db", {}, {"script=/data/prefs.db"}},
      {"?script=Scripts/../../data/x.play", {}, {"script=Scripts/../../data/x.play"}},
      {"?script=scripts/1.play", {}, {"script=scripts/1.play"}},
      {"?script=Scripts/1.play%00.x", {}, {"script=Scripts/1.play?.x"}},
      {"?script=Scripts/0.play&level=0", {}, {"script=Scripts/0.play", "level=0"}},
      {"?script", {}, {"script"}},
      // A value that looks like an option stays a value, and is refused as one.
      {"?script=--record&level=--data-dir", {}, {"script=--record", "level=--data-dir"}},
      {"?script=Scripts/2.play&script=Scripts/3.play&level=2",
       {"--level", "2", "--script", "Scripts/2.play"},
       {"script=Scripts/3.play"}},
      {"?level=2&level=3&script=Scripts/2.play", {"--level", "2", "--script", "Scripts/2.play"}, {"level=3"}},
  };
  for (const Case& c : cases) {
    const PageAddress address = PageAddress::Read(c.query);
    EXPECT_EQ(address.arguments, c.arguments) << c.query;
    ASSERT_EQ(address.refusals.size(), c.refusedNames.size()) << c.query;
    for (size_t i = 0; i < c.refusedNames.size(); ++i)
      EXPECT_EQ(address.refusals[i].rfind("Refused \"" + c.refusedNames[i] + "\" from the page's address: ", 0), 0u)
          << c.query << ": " << address.refusals[i];
  }
}

// A shared level is taken by its shape alone: what it unpacks to is judged by the game, with the
// loader's limits, and refused on its screen.
TEST(PageAddressTest, ASharedLevelIsTakenAloneAndOnlyInTheShapeOfALink) {
  const std::string link = "1q1ZKrEstRn4WbsDQj2l6tVg";
  const std::string longest = "1" + std::string(65535, 'A');
  struct LinkCase {
    std::string query;
    std::vector<std::string> arguments;
    std::vector<std::string> refusedNames;
  };
  const std::vector<LinkCase> cases = {
      {("?play=" + link), {"--level-link", link}, {}},
      {("?proof&play=" + link), {"--level-link", link, "--play-proof"}, {}},
      {("?play=" + longest), {"--level-link", longest}, {}},
      {("?play=" + longest + "A"), {}, {"play=1" + std::string(74, 'A') + "..."}},
      {"?play=2abc", {}, {"play=2abc"}},
      {"?play=1", {}, {"play=1"}},
      {"?play", {}, {"play"}},
      {"?play=1ab%2Fcd", {}, {"play=1ab/cd"}},
      {"?play=1ab+cd", {}, {"play=1ab cd"}},
      {"?play=1ab%3D", {}, {"play=1ab="}},
      {"?play=--record", {}, {"play=--record"}},
      {("?play=" + link + "&script=Scripts/3.play"), {"--script", "Scripts/3.play"}, {"play=" + link}},
      {("?play=" + link + "&play=" + link), {"--level-link", link}, {"play=" + link}},
      {"?proof", {}, {"proof"}},
      {"?edit", {"--edit"}, {}},
      {"?edit=/data/prefs.db", {}, {"edit=/data/prefs.db"}},
      {("?edit&play=" + link), {"--level-link", link}, {"edit"}},
      {"?edit&script=Scripts/2.play", {"--script", "Scripts/2.play"}, {"edit"}},
      {("?proof=Scripts/1.play&play=" + link), {"--level-link", link}, {"proof=Scripts/1.play"}},
  };
  for (const LinkCase& c : cases) {
    const PageAddress address = PageAddress::Read(c.query);
    EXPECT_EQ(address.arguments, c.arguments) << c.query.substr(0, 60);
    ASSERT_EQ(address.refusals.size(), c.refusedNames.size()) << c.query.substr(0, 60);
    for (size_t i = 0; i < c.refusedNames.size(); ++i)
      EXPECT_EQ(address.refusals[i].rfind("Refused \"" + c.refusedNames[i] + "\" from the page's address: ", 0), 0u)
          << address.refusals[i];
  }
}

TEST(PageAddressTest, EachRefusalSaysWhy) {
  EXPECT_EQ(PageAddress::Read("?ads=grant").refusals,
            std::vector<std::string>{std::string("Refused \"ads=grant\" from the page's address: ") + kOnlyThese});
  EXPECT_EQ(PageAddress::Read("?level=9").refusals,
            std::vector<std::string>{"Refused \"level=9\" from the page's address: level is taken only together with "
                                     "the proof of that level, script=Scripts/9.play"});
  EXPECT_EQ(PageAddress::Read("?script=a.play").refusals,
            std::vector<std::string>{"Refused \"script=a.play\" from the page's address: script must name a shipped "
                                     "proof, Scripts/N.play with N from 1 to 119"});
}

TEST(PageAddressTest, AControlCharacterOrALongValueCannotGarbleTheLine) {
  const PageAddress address = PageAddress::Read("?x%0A=" + std::string(500, 'a'));
  ASSERT_EQ(address.refusals.size(), 1u);
  EXPECT_EQ(address.refusals[0].find('\n'), std::string::npos);
  EXPECT_LT(address.refusals[0].size(), 250u);
}

// Whatever an address lends, the game's own parser takes it: the page never starts on a usage text.
TEST(PageAddressTest, WhatIsTakenIsAValidCommandLine) {
  for (const char* query : {"?level=3&script=Scripts/3.play", "?script=Scripts/119.play", "?level=1&ads=grant",
                            "?play=1q1ZKrEstRn4&proof", "?edit"}) {
    std::vector<std::string> line = PageAddress::Read(query).arguments;
    line.insert(line.begin(), "boltfall");
    std::vector<char*> argv;
    for (std::string& arg : line) argv.push_back(arg.data());
    std::string error;
    const std::optional<AppOptions> options = AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_TRUE(options) << query << ": " << error;
    EXPECT_TRUE(options->recordFile.empty() && options->dataDir.empty() && options->ads == "demo") << query;
  }
}

}  // namespace
