#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/resources/resources.h"

namespace {

using Roots = std::vector<std::string>;
using engine::Resources;

// The engine names no folder; the programs run from the build tree name theirs at start-up.
TEST(SearchRootsTest, ProgramsOfTheBuildTreeSearchItsGeneratedThenItsSourceContent) {
  engine::Engine engine;
  EXPECT_EQ(Resources::SearchRoots(), (Roots{BOLTFALL_GENERATED_CONTENT_DIR, BOLTFALL_CONTENT_DIR}));
  EXPECT_NE(Resources::FindFile("Levels/1", {".json"}), "") << "the shipped level is in the source content";
}

// The folders an engine is told to search are its own: the next engine starts from the program's.
TEST(SearchRootsTest, AnEnginesRootsEndWithIt) {
  const Roots program{BOLTFALL_GENERATED_CONTENT_DIR, BOLTFALL_CONTENT_DIR};
  {
    engine::Engine engine;
    Resources::SetSearchRoots({"/a", "/b"});
    EXPECT_EQ(Resources::SearchRoots(), (Roots{"/a", "/b"}));
    Resources::RegisterTemplate("UI/Only", [](engine::Node*) -> engine::Node* { return nullptr; });
    EXPECT_TRUE(Resources::HasTemplate("UI/Only"));
  }
  engine::Engine next;
  EXPECT_EQ(Resources::SearchRoots(), program);
  EXPECT_FALSE(Resources::HasTemplate("UI/Only")) << "a template registered in code ends with its engine";
}

TEST(SearchRootsTest, WithNoRootsNoFileIsFound) {
  engine::Engine engine;
  Resources::SetSearchRoots({});
  EXPECT_EQ(Resources::FindFile("Levels/1", {".json"}), "");
  EXPECT_FALSE(Resources::LoadText("Levels/1").has_value());
}

}  // namespace
