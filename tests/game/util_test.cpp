#include "data/util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/resources/resources.h"
#include "support/test_engine.h"

namespace {

using engine::Node;
using engine::Ref;
using engine::Screen;
using testing_support::TestEngine;

// The screen belongs to an engine: each test sets its own on a new one.
class ScreenShape : public ::testing::Test {
 protected:
  engine::Engine engine_;
};

TEST_F(ScreenShape, NotchAndPadAreStrictlyAboveTheirRatiosInSinglePrecision) {
  struct Case {
    int width, height;
    bool notch, pad;
  };
  const Case cases[] = {
      {1080, 2160, true, false},   // 2.0
      {1080, 2148, false, false},  // about 1.989
      {1080, 1920, false, false},  // 1.78
      {1000, 1990, false, false},  // exactly 1.99f, which a double 1.99 would take for a notch
      {1000, 1991, true, false},  {1536, 2048, false, true},  // 0.75
      {720, 1000, false, false},                              // exactly 0.72
      {721, 1000, false, true},   {2000, 1000, false, true},  // landscape
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Screen::SetResolution(c.width, c.height);
    EXPECT_EQ(Util::HaveNotch(), c.notch);
    EXPECT_EQ(Util::IsPad(), c.pad);
  }
}

// A parent with five named children, "0" to "4".
struct Family {
  // The body runs after the members are built, so the engine already exists when the nodes are
  // created in it. It is declared first for that reason, and is also destroyed last, after the
  // Refs.
  Family() {
    parent = Node::Create("Parent");
    for (int i = 0; i < 5; ++i) children.emplace_back(Node::Create(std::to_string(i), parent));
  }
  std::vector<std::string> Remaining() const {
    std::vector<std::string> names;
    for (Node* child : Util::GetChildren(parent)) names.push_back(child->Name());
    return names;
  }
  TestEngine engine;
  Node* parent;
  std::vector<Ref<Node>> children;
};

TEST(Util, ClearChildrenDestroysFromTheStartIndexAtOnce) {
  struct Case {
    int startIdx;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {0, {}},
      {2, {"0", "1"}},
      {4, {"0", "1", "2", "3"}},
      {5, {"0", "1", "2", "3", "4"}},  // the child count: nothing to do
      {9, {"0", "1", "2", "3", "4"}},  // past the end: nothing either
      {-3, {}},                        // below 0 counts as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("start " + std::to_string(c.startIdx));
    Family family;
    Util::ClearChildren(family.parent, c.startIdx);
    // No frame has run: the destruction is not deferred.
    EXPECT_EQ(family.Remaining(), c.kept);
    for (size_t i = 0; i < family.children.size(); ++i)
      EXPECT_EQ(family.children[i] == nullptr, i >= c.kept.size()) << "child " << i;
  }
}

TEST(Util, ChildlessAndMissingParentsAreLeftAlone) {
  TestEngine engine;
  Node* lonely = Node::Create("Lonely");
  Util::ClearChildren(lonely);
  Util::ClearChildren(nullptr);
  EXPECT_TRUE(Util::GetChildren(lonely).empty());
  EXPECT_TRUE(Util::GetChildren(nullptr).empty());
}

TEST(Util, GetChildrenKeepsChildOrder) {
  Family family;
  // Children were created in the order 0 to 4, so moving "3" to the front shows that the list
  // follows sibling order and not creation order.
  family.children[3]->SetAsFirstSibling();
  EXPECT_EQ(family.Remaining(), (std::vector<std::string>{"3", "0", "1", "2", "4"}));
}

TEST(Util, DicToJsonStringWritesOneFlatObjectInInsertionOrder) {
  struct Case {
    Util::JsonEntries kv;
    std::string json;
  };
  // Booleans are written as True and False, and a null value as nothing after the colon.
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it comes out right only if
  // integers are not converted to floating point.
  const Case cases[] = {
      {{}, "{}"},
      {{{"a", 1}, {"b", "x"}}, R"({"a":1,"b":"x"})"},
      {{{"k1", 3}, {"k2", true}, {"k3", "on"}}, R"({"k1":3,"k2":True,"k3":"on"})"},
      {{{"z", false}, {"a", -7}}, R"({"z":False,"a":-7})"},  // not sorted
      {{{"big", 9007199254740993LL}}, R"({"big":9007199254740993})"},
      {{{"none", nullptr}, {"after", 2}}, R"({"none":,"after":2})"},
      {{{"say \"hi\"", "a\"b\\c"}}, R"({"say "hi"":"a"b\c"})"},  // neither keys nor strings are escaped
      {{{"empty", ""}}, R"({"empty":""})"},
  };
  for (const Case& c : cases) EXPECT_EQ(Util::DicToJsonString(c.kv), c.json);
}

TEST(Util, DicToJsonStringWritesNumbersInTheirShortestEnglishForm) {
  struct Case {
    Util::JsonValue value;
    std::string text;
  };
  const Case cases[] = {
      {1.5, "1.5"},         {0.1, "0.1"},    {0.1f, "0.1"},  // not 0.100000001
      {-2.25, "-2.25"},     {3.0, "3"},      {1e6, "1000000"},        {123456789.0, "123456789"},
      {1e15, "1E+15"},      {1e20, "1E+20"}, {0.0001, "0.0001"},      {1e-5, "1E-05"},
      {2.5e-10, "2.5E-10"}, {1e7f, "1E+07"}, {1234567.0f, "1234567"}, {1.0 / 3, "0.3333333333333333"},
      {0.0, "0"},
  };
  for (const Case& c : cases) {
    const std::string json = Util::DicToJsonString({{"v", c.value}});
    EXPECT_EQ(json, "{\"v\":" + c.text + "}");
  }
}

// A wrapper of the kind LoadJson fills.
struct Levels {
  std::vector<int> list;
};
// Found by nlohmann::json through argument-dependent lookup. It throws when "list" is missing or
// is not an array of numbers. The files written below hold a bare array, so LoadJson has to supply
// the "list" key itself.
void from_json(const nlohmann::json& json, Levels& levels) { json.at("list").get_to(levels.list); }

class LoadJsonTest : public ::testing::Test {
 protected:
  // The old roots are copied before the body replaces them. The engine is declared first, so its
  // data directory is known here and the engine is still alive when the destructor puts the roots
  // back.
  LoadJsonTest() : previousRoots(engine::Resources::SearchRoots()) {
    engine::Resources::SetSearchRoots({engine.DataDir().string()});
  }
  ~LoadJsonTest() override { engine::Resources::SetSearchRoots(previousRoots); }

  void Write(const std::string& path, const std::string& text) {
    const auto file = engine.DataDir() / path;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // LoadJson reads it.
    std::ofstream(file) << text;
  }

  TestEngine engine;
  std::vector<std::string> previousRoots;
};

TEST_F(LoadJsonTest, ReadsTheResourcesArrayIntoTheListField) {
  Write("Data/Levels.json", "[3, 1, 2]");
  EXPECT_EQ(Util::LoadJson<Levels>("Data/Levels").list, (std::vector<int>{3, 1, 2}));
}

TEST_F(LoadJsonTest, MissingOrBrokenTextGivesAnEmptyWrapperAndALogLine) {
  // Three ways to fail: no file, text cut off in the middle of the array, and valid JSON that is
  // an object instead of an array.
  Write("Data/Broken.json", "[3, 1,");
  Write("Data/NotAList.json", "{\"a\": 1}");
  for (const char* path : {"Data/Missing", "Data/Broken", "Data/NotAList"}) {
    SCOPED_TRACE(path);
    // Cleared for each path, so that the line looked for must come from this load.
    engine.ClearLog();
    EXPECT_TRUE(Util::LoadJson<Levels>(path).list.empty());
    EXPECT_TRUE(engine.Logged(path));
  }
}

}  // namespace
