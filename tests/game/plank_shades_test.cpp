#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_painter.h"
#include "game/level_template.h"
#include "game/plank_palette.h"
#include "scenes/game_scene.h"
#include "tests/support/ciede2000.h"
#include "tests/support/colour_vision.h"

namespace {

using testing_support::Ciede2000;
using testing_support::ColourVision;

// About 1 is the least difference seen between large patches side by side in a viewing booth.
// A plank is a small moving shape on a phone in daylight, seen by an eye that has lost a cone,
// and it has to read as "another piece" before the player thinks: twelve times that. Each plank
// also carries its layer's mark, so colour is the quick cue, not the only one.
constexpr double kApart = 12.0;

constexpr ColourVision::Kind kKinds[] = {ColourVision::Kind::Typical, ColourVision::Kind::Protanopia,
                                         ColourVision::Kind::Deuteranopia, ColourVision::Kind::Tritanopia};

engine::Color Hex(const std::string& hex) { return engine::Color::FromRgb(std::stoul(hex.substr(1), nullptr, 16)); }

// The mean colour over the middle of a painted sprite, where the eye takes in a piece's shade.
ColourVision::Linear MiddleOf(engine::SpriteKind kind, engine::Vec2 size, int w, int h) {
  const engine::PixelImage image =
      engine::SpritePainter::Paint(engine::Sprite{kind, size}, w, h, engine::SpriteVariant::Body).image;
  ColourVision::Linear sum;
  int n = 0;
  for (int y = image.height * 2 / 5; y < image.height * 3 / 5; ++y) {
    for (int x = image.width / 4; x < image.width * 3 / 4; ++x) {
      const uint32_t p = image.At(x, y);
      const ColourVision::Linear c = ColourVision::ToLinear(engine::Color::FromRgb(p & 0xffffff));
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
      ++n;
    }
  }
  return {sum.r / n, sum.g / n, sum.b / n};
}

// The renderer multiplies a sprite's painting by its tint.
ColourVision::Linear Tinted(ColourVision::Linear painted, engine::Color tint) {
  const ColourVision::Linear t = ColourVision::ToLinear(tint);
  return {painted.r * t.r, painted.g * t.g, painted.b * t.b};
}

Ciede2000::Lab Seen(ColourVision::Linear c, ColourVision::Kind kind) {
  const ColourVision::Linear s = ColourVision::Simulate(c, kind);
  return Ciede2000::FromLinearRgb(s.r, s.g, s.b);
}

TEST(Ciede2000Test, AgreesWithThePublishedTestPairs) {
  struct Pair {
    Ciede2000::Lab x, y;
    double expected;
  };
  // Pairs 1, 7, 14, 17, 25 and 34 of Sharma, Wu and Dalal's table.
  const Pair pairs[] = {
      {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
      {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
      {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Pair& p : pairs) {
    EXPECT_NEAR(Ciede2000::Distance(p.x, p.y), p.expected, 1e-4);
    EXPECT_NEAR(Ciede2000::Distance(p.y, p.x), p.expected, 1e-4);
  }
}

TEST(ColourVisionTest, KeepsGreyAndMergesWhatTheMissingConeTellsApart) {
  const ColourVision::Linear grey{0.4, 0.4, 0.4};
  for (ColourVision::Kind kind : kKinds) {
    const ColourVision::Linear g = ColourVision::Simulate(grey, kind);
    EXPECT_NEAR(g.r, 0.4, 0.01);
    EXPECT_NEAR(g.b, 0.4, 0.01);
  }
  // A red and a green of one lightness, plain to a full eye, nearly one colour without green cones.
  const ColourVision::Linear red = ColourVision::ToLinear(engine::Color::FromRgb(0xc86450));
  const ColourVision::Linear green = ColourVision::ToLinear(engine::Color::FromRgb(0x8c9650));
  const double seen =
      Ciede2000::Distance(Seen(red, ColourVision::Kind::Deuteranopia), Seen(green, ColourVision::Kind::Deuteranopia));
  const Ciede2000::Lab r = Ciede2000::FromLinearRgb(red.r, red.g, red.b);
  const Ciede2000::Lab g = Ciede2000::FromLinearRgb(green.r, green.g, green.b);
  EXPECT_LT(seen, Ciede2000::Distance(r, g) / 3);
}

class PlankShadesTest : public ::testing::Test {
 protected:
  engine::Engine engine;  // the painters read the engine's drawing quality
  const ColourVision::Linear wood = MiddleOf(engine::SpriteKind::Plank, {4, 1}, 400, 100);
  const ColourVision::Linear board = Tinted(MiddleOf(engine::SpriteKind::Board, {10.2f, 14.6f}, 204, 292),
                                            engine::Color::FromRgb(GameScene::kBoardTint));

  ColourVision::Linear Face(const char* shade) const { return Tinted(wood, Hex(shade)); }
};

TEST_F(PlankShadesTest, EveryPairStaysApartForEachKindOfColourBlindness) {
  for (ColourVision::Kind kind : kKinds) {
    double closest = 1e9;
    for (size_t i = 0; i < std::size(PlankPalette::kShades); ++i) {
      for (size_t j = i + 1; j < std::size(PlankPalette::kShades); ++j) {
        const double d =
            Ciede2000::Distance(Seen(Face(PlankPalette::kShades[i]), kind), Seen(Face(PlankPalette::kShades[j]), kind));
        EXPECT_GE(d, kApart) << ColourVision::Name(kind) << ": " << PlankPalette::kShades[i] << " and "
                             << PlankPalette::kShades[j];
        closest = std::min(closest, d);
      }
    }
    RecordProperty(std::string("closest_pair_") + ColourVision::Name(kind), std::to_string(closest));
  }
}

TEST_F(PlankShadesTest, EveryShadeStandsClearOfTheBoard) {
  for (ColourVision::Kind kind : kKinds) {
    for (const char* shade : PlankPalette::kShades) {
      const double d = Ciede2000::Distance(Seen(Face(shade), kind), Seen(board, kind));
      EXPECT_GE(d, kApart) << ColourVision::Name(kind) << ": " << shade << " on the board";
    }
  }
}

// The measured shades are what boards show: every plank of every shipped level wears one.
TEST(PlankShadesLevelsTest, EveryShippedPlankWearsAPaletteShade) {
  const std::set<std::string> shades(std::begin(PlankPalette::kShades), std::end(PlankPalette::kShades));
  int planks = 0;
  for (const auto& entry : std::filesystem::directory_iterator(BOLTFALL_TESTS_DIR "/../content/Levels")) {
    std::ifstream in(entry.path());
    const nlohmann::json level = nlohmann::json::parse(in);
    for (const auto& plank : level.at("planks")) {
      ++planks;
      if (!plank.contains("color")) continue;
      const std::string colour = plank.at("color");
      EXPECT_TRUE(shades.count(colour)) << entry.path().filename() << " uses " << colour;
    }
  }
  EXPECT_GT(planks, 100);
  // A plank given no colour wears its layer's default, which is a shade of the palette too.
  for (int layer = 9; layer <= 15; ++layer) {
    const engine::Color c = LevelTemplate::DefaultColor(layer);
    EXPECT_TRUE(std::any_of(std::begin(PlankPalette::kShades), std::end(PlankPalette::kShades),
                            [&](const char* shade) { return Hex(shade) == c; }))
        << "layer " << layer;
  }
}

}  // namespace
