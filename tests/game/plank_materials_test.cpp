#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/sprite_renderer.h"
#include "game/level_builder.h"
#include "game/level_template.h"
#include "game/plank_palette.h"
#include "support/test_engine.h"

namespace {

using engine::Color;

// Places the two holes at the plank's ends, so the ends and the hole list agree. Tests that only
// look at geometry pass 0 as the colour.
LevelTemplate::Plank PlankAt(engine::Vec2 start, engine::Vec2 end, unsigned rgb, int order, int layer = 9) {
  LevelTemplate::Plank p;
  p.start = start;
  p.end = end;
  p.holes = {start, end};
  p.color = Color::FromRgb(rgb);
  p.order = order;
  p.layer = layer;
  return p;
}

// `nudged` tells whether the top colour has to change; the colour below is only an input.
struct ColourPair {
  unsigned top, below;
  bool nudged;
};

TEST(PlankPaletteTest, OnlyColoursTooCloseToThePlankBelowAreNudged) {
  const ColourPair cases[] = {
      {0xe8a35c, 0xe8a35c, true},   // the same orange
      {0xe8a35c, 0xe09a58, true},   // two oranges a shade apart
      {0x6fa8dc, 0x70a0d8, true},   // two blues
      {0x202020, 0x262626, true},   // near black: only lighter is left
      {0xfafafa, 0xffffff, true},   // near white: only darker is left
      {0xe8a35c, 0x6fa8dc, false},  // orange over blue
      {0x7fc36b, 0xe57373, false},  // green over red
      {0xf2c94c, 0xb388d6, false},  // yellow over purple
  };
  for (const ColourPair& c : cases) {
    const Color top = Color::FromRgb(c.top), below = Color::FromRgb(c.below);
    const Color result = PlankPalette::Nudge(top, below);
    EXPECT_EQ(!(result == top), c.nudged) << std::hex << c.top << " over " << c.below;
    EXPECT_GE(PlankPalette::Distance(result, below), PlankPalette::kMinDistance)
        << std::hex << c.top << " over " << c.below;
    EXPECT_FLOAT_EQ(result.a, top.a);
  }
}

TEST(PlankPaletteTest, ANudgeMovesLightnessAwayFromThePlankBelow) {
  const Color darker = PlankPalette::Nudge(Color::FromRgb(0xe0a060), Color::FromRgb(0xe8a868));
  const Color lighter = PlankPalette::Nudge(Color::FromRgb(0xe8a868), Color::FromRgb(0xe0a060));
  // The same two oranges are tried both ways round. The channel sums are 480 and 504 out of 765,
  // and the top one must move further from the other: below 480 when it is the darker, above 504
  // when it is the lighter.
  EXPECT_LT(darker.r + darker.g + darker.b, (0xe0 + 0xa0 + 0x60) / 255.0f);
  EXPECT_GT(lighter.r + lighter.g + lighter.b, (0xe8 + 0xa8 + 0x68) / 255.0f);
}

TEST(PlankPaletteTest, OverlapIsJudgedOnThePlanksPictures) {
  struct Case {
    LevelTemplate::Plank a, b;
    bool overlap;
  };
  const Case cases[] = {
      {PlankAt({-2, 0}, {2, 0}, 0, 0), PlankAt({0, -2}, {0, 2}, 0, 1), true},         // crossing
      {PlankAt({-2, 0}, {2, 0}, 0, 0), PlankAt({-2, 0.9f}, {2, 0.9f}, 0, 1), true},   // side by side, edges meet
      {PlankAt({-2, 0}, {2, 0}, 0, 0), PlankAt({-2, 1.1f}, {2, 1.1f}, 0, 1), false},  // a gap between
      {PlankAt({-2, 0}, {0, 0}, 0, 0), PlankAt({0.8f, 0}, {3, 0}, 0, 1), true},       // end caps overlap
      {PlankAt({-2, 0}, {0, 0}, 0, 0), PlankAt({1.2f, 0}, {3, 0}, 0, 1), false},      // in line, apart
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(PlankPalette::Overlap(cases[i].a, cases[i].b), cases[i].overlap) << "case " << i;
    EXPECT_EQ(PlankPalette::Overlap(cases[i].b, cases[i].a), cases[i].overlap) << "case " << i;
  }
}

TEST(PlankPaletteTest, TheTopPlankOfAnOverlappingAlikePairChanges) {
  // Listed top first: the drawing order, not the list, decides which one changes.
  const std::vector<LevelTemplate::Plank> planks = {
      PlankAt({0, -2}, {0, 2}, 0xe8a35c, 1, 10), PlankAt({-2, 0}, {2, 0}, 0xe8a35c, 0, 9),
      PlankAt({5, 0}, {8, 0}, 0xe8a35c, 2, 11),  // alike but apart from both
  };
  const std::vector<Color> colors = PlankPalette::Separate(planks);
  ASSERT_EQ(colors.size(), planks.size());
  EXPECT_FALSE(colors[0] == planks[0].color);
  EXPECT_EQ(colors[1], planks[1].color);
  EXPECT_EQ(colors[2], planks[2].color);
  EXPECT_GE(PlankPalette::Distance(colors[0], colors[1]), PlankPalette::kMinDistance);
  EXPECT_EQ(PlankPalette::Separate(planks), colors);
}

TEST(PlankMaterialsTest, TheBuiltPlankCarriesItsLayerAndSeparatedColour) {
  testing_support::TestEngine engine;
  const std::string text = R"({"planks": [
      { "layer": 9, "order": 0, "color": "#e8a35c", "holes": [[-2, 0], [2, 0]] },
      { "layer": 12, "order": 1, "color": "#e8a35c", "holes": [[0, -2], [0, 2]] }],
    "bolts": [{ "at": [-2, 0] }, { "at": [2, 0] }, { "at": [0, -2] }, { "at": [0, 2] }],
    "holes": [{ "at": [-2, 0] }, { "at": [2, 0] }, { "at": [0, -2] }, { "at": [0, 2] }]})";
  std::string error;
  const std::optional<LevelTemplate> level = LevelTemplate::Parse(text, "test.json", error);
  ASSERT_TRUE(level) << error;
  engine::Node* root = LevelBuilder::Build(*level, nullptr);
  // Recomputed from the parsed level, so the test follows the palette's rules without fixing a
  // particular shade.
  const std::vector<Color> expected = PlankPalette::Separate(level->planks);
  for (int i = 0; i < 2; ++i) {
    engine::Node* wood = root->FindChild("Plank " + std::to_string(i) + "/Wood");
    ASSERT_NE(wood, nullptr);
    const auto* sprite = wood->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite.variant, level->planks[i].layer);
    EXPECT_EQ(sprite->color, expected[i]);
  }
  // Makes the loop above meaningful: if separation had changed nothing, a builder that ignored it
  // would pass too.
  EXPECT_FALSE(expected[1] == level->planks[1].color);
  // The tree was built without a parent and no frame runs here, so the test removes it itself.
  engine::Node::DestroyImmediate(root);
}

}  // namespace
