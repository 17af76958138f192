#include <gtest/gtest.h>

#include "game/level_template.h"

namespace {

const char* kGood = R"({
  "name": "two bolts",
  "planks": [ { "layer": 9, "holes": [[-2, 2], [0, 2], [2, 2]], "color": "#102030", "order": 4 },
              { "layer": 10, "holes": [[3, -1]], "length": 3, "angle": 90 } ],
  "bolts": [ { "at": [-2, 2] }, { "at": [2, 2], "locked": true }, { "at": [3, -1] } ],
  "holes": [ { "at": [-2, 2] }, { "at": [2, 2] }, { "at": [3, -1] }, { "at": [0, -4], "reward": true } ],
  "keys": [ { "at": [0, -5] } ]
})";

TEST(LevelTemplate, ParsesAWellFormedLevel) {
  std::string error;
  auto t = LevelTemplate::Parse(kGood, "Levels/1.json", error);
  ASSERT_TRUE(t) << error;
  ASSERT_EQ(t->planks.size(), 2u);
  EXPECT_EQ(t->planks[0].order, 4);
  EXPECT_EQ(t->planks[0].holes.size(), 3u);
  EXPECT_EQ(t->planks[0].color, engine::Color::FromRgb(0x102030));
  EXPECT_NEAR(t->planks[1].end.x, 3, 1e-5);
  EXPECT_NEAR(t->planks[1].end.y, 2, 1e-5) << "a one-hole plank runs `length` along `angle`";
  EXPECT_EQ(t->planks[1].order, 1) << "order defaults to the position in the list";
  EXPECT_TRUE(t->bolts[1].locked);
  EXPECT_TRUE(t->holes[3].reward);
  ASSERT_EQ(t->walls.size(), 1u) << "a default wall below the board";
  EXPECT_GE(t->walls[0].size.y, 1.0f);
}

TEST(LevelTemplate, ErrorsNameTheFileTheFieldAndTheFault) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"{", "L.json: not valid JSON"},
      {R"({"bolts": [], "holes": []})", "L.json: planks: is missing"},
      {R"({"planks": [{"layer": 8, "holes": [[0,0]], "length": 2}], "bolts": [], "holes": []})",
       "planks[0].layer: must be a whole number from 9 to 15"},
      {R"({"planks": [{"layer": 9, "holes": [[0,0]]}], "bolts": [], "holes": []})", "planks[0].length: is missing"},
      {R"({"planks": [{"layer": 9, "holes": [[0,0],[1,1],[3,0]]}], "bolts": [], "holes": []})",
       "planks[0].holes[1]: is not on the line"},
      {R"({"planks": [{"layer": 9, "holes": [[0,0],[0.5,0],[3,0]]}], "bolts": [], "holes": []})",
       "planks[0].holes[1]: is closer than 1.0"},
      {R"({"planks": [{"layer": 9, "holes": [[0,0],[2,0]], "colour": "#fff"}], "bolts": [], "holes": []})",
       "planks[0].colour: unknown field"},
      {R"({"planks": [{"layer": 9, "holes": [[0,0],[2,0]], "color": "red"}], "bolts": [], "holes": []})",
       "planks[0].color: must be a colour"},
      {R"({"planks": [], "bolts": [{"at": [0, "x"]}], "holes": []})", "bolts[0].at[1]: must be a number"},
      {R"({"planks": [], "bolts": [{"at": [0,0], "locked": 1}], "holes": [{"at": [0,0]}]})",
       "bolts[0].locked: must be true or false"},
      {R"({"planks": [{"layer": 9, "holes": [[-2,0],[2,0]]}], "bolts": [{"at": [0,0]}], "holes": [{"at": [0,0]}]})",
       "bolts[0]: lies under the wood of planks[0] but not in one of its holes"},
      {R"({"planks": [], "bolts": [{"at": [0,0]}], "holes": []})", "bolts[0]: is not in a board hole"},
      {R"({"planks": [], "bolts": [], "holes": [{"at": [0,0]}, {"at": [0.5,0]}]})", "holes[1]: overlaps holes[0]"},
      {R"({"planks": [], "bolts": [], "holes": [], "walls": [{"at": [0,-9], "size": [20, 0.2]}]})",
       "walls[0].size: must be positive and at least 1.0 tall"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LevelTemplate::Parse(c.text, "L.json", error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    EXPECT_EQ(error.rfind("L.json: ", 0), 0u) << error;
  }
}

}  // namespace
