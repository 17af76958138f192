#include <gtest/gtest.h>

#include "game/game_manager.h"
#include "game/level_template.h"
#include "tests/support/test_game.h"

namespace {

// Covers both ways to describe a plank: several holes in a line, or one hole with a length and an
// angle. The second plank's order and the walls are left out so that their defaults can be
// checked. Each bolt sits in a board hole and in a hole of the plank it holds, which the parser
// insists on.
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
  // From (3, -1), a length of 3 at 90 degrees ends at (3, 2). The comparison allows a small error
  // because the cosine of 90 degrees does not come out as exactly zero in floating point.
  EXPECT_NEAR(t->planks[1].end.x, 3, 1e-5);
  EXPECT_NEAR(t->planks[1].end.y, 2, 1e-5) << "a one-hole plank runs `length` along `angle`";
  EXPECT_EQ(t->planks[1].order, 1) << "order defaults to the position in the list";
  EXPECT_TRUE(t->bolts[1].locked);
  EXPECT_TRUE(t->holes[3].reward);
  ASSERT_EQ(t->walls.size(), 1u) << "a default wall below the board";
  // The default wall meets the same 1.0 minimum height that is demanded of walls given in the
  // file.
  EXPECT_GE(t->walls[0].size.y, 1.0f);
}

// Holds bare pointers, so any string built at run time must outlive the table that refers to it.
struct Case {
  const char* text;
  const char* expected;
};

// Taking the array by reference lets the compiler deduce its size, so tables can grow without a
// count to maintain.
template <size_t N>
void ExpectRefused(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    std::string error;
    // Some inputs are thousands of characters long, so only the first 200 go into the failure
    // message.
    EXPECT_FALSE(LevelTemplate::Parse(c.text, "L.json", error)) << std::string(c.text).substr(0, 200);
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test. It is needed because many table entries leave out the file name.
    EXPECT_EQ(error.rfind("L.json: ", 0), 0u) << error;
  }
}

TEST(LevelTemplate, ErrorsNameTheFileTheFieldAndTheFault) {
  // Where a case is about a bolt's own fault, a board hole is placed under it so that the
  // missing-hole error cannot answer instead. In the wood case, for example, the bolt at (0, 0)
  // has its board hole but lies between the plank's holes at -2 and 2.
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
  ExpectRefused(cases);
}

// Puts a comma before every item but the first, so a count of 3 gives "x,x,x" and 0 gives an empty
// list.
std::string Repeated(const std::string& item, size_t count) {
  std::string list;
  for (size_t i = 0; i < count; ++i) list += (i ? "," : "") + item;
  return list;
}

// A level with many one-hole planks strung out along the board, each in its own place.
std::string PlankRow(size_t count) {
  std::string planks;
  for (size_t i = 0; i < count; ++i)
    planks +=
        std::string(i ? "," : "") + R"({"layer": 9, "length": 1, "holes": [[)" + std::to_string(-40.0 + i) + ",0]]}";
  return R"({"planks": [)" + planks + R"(], "bolts": [], "holes": []})";
}

// Input that used to end the process, wrap round into a valid value or reach the physics in a
// shape it cannot hold.
TEST(LevelTemplate, RefusesValuesOutsideWhatTheGameAndThePhysicsCanHold) {
  const std::string holeRow =
      R"({"planks": [{"layer": 9, "holes": [)" + Repeated("[0,0]", 52) + R"(]}], "bolts": [], "holes": []})";
  const std::string tooManyBolts =
      R"({"planks": [], "bolts": [)" + Repeated(R"({"at": [0,0]})", 129) + R"(], "holes": []})";
  const std::string tooManyKeys =
      R"({"planks": [], "bolts": [], "holes": [], "keys": [)" + Repeated(R"({"at": [0,0]})", 17) + "]}";
  const std::string manyPlanks = PlankRow(65);
  // Five planks on the same pair of holes: a pile the physics grinds through.
  const std::string stacked =
      R"({"planks": [)" + Repeated(R"({"layer": 9, "holes": [[0,0],[2,0]]})", 5) + R"(], "bolts": [], "holes": []})";
  // Valid JSON, but larger than any level can be: refused before it is parsed.
  const std::string padded = R"({"planks": [], "bolts": [], "holes": [])" + std::string(256 * 1024, ' ') + "}";
  const Case cases[] = {
      {padded.c_str(), "L.json: 262184 bytes; a level file holds at most 256 KB"},
      {"1e407", "L.json: not valid JSON"},
      {R"({"planks": [{"layer": 9, "holes": [[0,0],[2,0]], "order": 1e400}], "bolts": [], "holes": []})",
       "L.json: not valid JSON"},
      {R"({"planks": [{"layer": 4294967305, "holes": [[0,0],[2,0]]}], "bolts": [], "holes": []})",
       "planks[0].layer: must be a whole number from 9 to 15"},
      {R"({"planks": [{"layer": 18446744073709551615, "holes": [[0,0],[2,0]]}], "bolts": [], "holes": []})",
       "planks[0].layer: must be a whole number from 9 to 15"},
      {R"({"planks": [{"layer": -9223372036854775808, "holes": [[0,0],[2,0]]}], "bolts": [], "holes": []})",
       "planks[0].layer: must be a whole number from 9 to 15"},
      {R"({"planks": [{"layer": 0, "holes": [[0,0],[2,0]]}], "bolts": [], "holes": []})",
       "planks[0].layer: must be a whole number from 9 to 15"},
      {R"({"planks": [{"layer": 9.5, "holes": [[0,0],[2,0]]}], "bolts": [], "holes": []})",
       "planks[0].layer: must be a whole number from 9 to 15"},
      {R"({"planks": [{"layer": 9, "holes": [[-873,0],[873,0]]}], "bolts": [], "holes": []})",
       "planks[0].holes[0][0]: must be a finite number within ±50"},
      {R"({"planks": [{"layer": 9, "holes": [[-30,0],[30,0]]}], "bolts": [], "holes": []})",
       "planks[0].holes: must span at most 50 from the first to the last"},
      {R"({"planks": [{"layer": 9, "holes": [[0,0]], "length": 50.5}], "bolts": [], "holes": []})",
       "planks[0].length: must be from 1.0 to 50"},
      {R"({"planks": [{"layer": 9, "holes": [[40,0]], "length": 20}], "bolts": [], "holes": []})",
       "planks[0]: reaches past ±50 on the board"},
      {R"({"planks": [], "bolts": [], "holes": [{"at": [0, -50.01]}]})",
       "holes[0].at[1]: must be a finite number within ±50"},
      {R"({"planks": [], "bolts": [], "holes": [], "walls": [{"at": [0,-13], "size": [1e9, 2]}]})",
       "walls[0].size[0]: must be a finite number within ±50"},
      {holeRow.c_str(), "planks[0].holes: must list at most 51 points"},
      {manyPlanks.c_str(), "planks: must list at most 64"},
      {stacked.c_str(), "planks[0].holes[0]: is shared by 5 planks; at most 4 may fasten in one place"},
      {tooManyBolts.c_str(), "bolts: must list at most 128"},
      {tooManyKeys.c_str(), "keys: must list at most 16"},
  };
  ExpectRefused(cases);
}

// The largest level the loader lets through is built and played by the real physics: the longest
// plank, flat and slanted, at the edge of the board, and the most planks.
TEST(LevelTemplate, ALevelAtEveryLimitPlaysInThePhysics) {
  std::string level = PlankRow(62);
  // The first "]," in the text is the end of the planks array, since each one-hole plank ends in
  // "]]}". A plank with two holes in PlankRow would break this search. The two additions bring 62
  // up to 64: a flat plank spanning 50 along y = 50, and a slanted one from the corner (-50, -50)
  // to about (-14.6, -14.6).
  level.insert(level.find("],"), R"(, {"layer": 10, "holes": [[-25, 50], [25, 50]]},
      {"layer": 11, "holes": [[-50, -50]], "length": 50, "angle": 45})");
  std::string error;
  const std::optional<LevelTemplate> parsed = LevelTemplate::Parse(level, "L.json", error);
  ASSERT_TRUE(parsed) << error;
  ASSERT_EQ(parsed->planks.size(), 64u);
  testing_support::TestGame game;
  game.WriteLevel(3, level);
  game.StartLevel(3);
  game.Step(120);
  EXPECT_EQ(game.Gm().bars.size(), 64u);
  // A level that fails to load is reported in the log, so the bar count alone is not relied on.
  EXPECT_FALSE(game.Logged("could not be loaded"));
}

}  // namespace
