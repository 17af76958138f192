/*
 * Checks which folders the resource loader searches and how that list is set, replaced and reset.
 * There are two static lists to keep apart: the roots searched now and the defaults that Reset
 * returns to. Setting the defaults changes both, while setting the search roots changes only the
 * first. The fixture saves the starting defaults and restores them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/resources.h"

namespace {

using Roots = std::vector<std::string>;
using engine::Resources;

class SearchRootsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset first, so that the roots read next are the defaults and not a list set by an earlier
    // test.
    Resources::Reset();
    defaults_ = Resources::SearchRoots();
  }
  // The next test finds the defaults this binary starts with.
  void TearDown() override { Resources::SetDefaultSearchRoots(defaults_); }

  Roots defaults_;
};

// The engine names no folder; the programs run from the build tree name theirs at start-up.
TEST_F(SearchRootsTest, ProgramsOfTheBuildTreeSearchItsGeneratedThenItsSourceContent) {
  // Order counts: the generated folder comes before the source folder.
  EXPECT_EQ(defaults_, (Roots{BOLTFALL_GENERATED_CONTENT_DIR, BOLTFALL_CONTENT_DIR}));
}

TEST_F(SearchRootsTest, ResetComesBackToTheDefaultsAndOnlyToThem) {
  struct Step {
    bool setDefaults;  // else only the roots searched now
    Roots roots;
    Roots afterReset;
  };
  // The steps build on each other. The third sets only the current roots, so Reset returns to /b
  // and /c from the second. In the last, an empty list is a real default and does not bring back
  // an older one.
  const Step steps[] = {
      {false, {"/a"}, defaults_},
      {true, {"/b", "/c"}, {"/b", "/c"}},
      {false, {"/d"}, {"/b", "/c"}},
      {true, {}, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.roots.empty() ? std::string("none") : s.roots.front());
    if (s.setDefaults) {
      Resources::SetDefaultSearchRoots(s.roots);
    } else {
      Resources::SetSearchRoots(s.roots);
    }
    EXPECT_EQ(Resources::SearchRoots(), s.roots) << "searched at once";
    Resources::Reset();
    EXPECT_EQ(Resources::SearchRoots(), s.afterReset);
  }
}

TEST_F(SearchRootsTest, WithNoRootsNoFileIsFound) {
  Resources::SetDefaultSearchRoots({});
  EXPECT_EQ(Resources::FindFile("Levels/1", {".json"}), "");
  EXPECT_FALSE(Resources::LoadText("Levels/1").has_value());
  // The same lookup is repeated with the defaults back, which shows that the miss above came from
  // the empty list and not from a wrong name.
  Resources::SetDefaultSearchRoots(defaults_);
  EXPECT_NE(Resources::FindFile("Levels/1", {".json"}), "") << "the shipped level is in the source content";
}

}  // namespace
