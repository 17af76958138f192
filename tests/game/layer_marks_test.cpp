#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/plank_shape_builder.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_painter.h"
#include "game/level_template.h"
#include "game/plank_palette.h"
#include "tests/support/ciede2000.h"
#include "tests/support/colour_vision.h"
#include "tests/support/mark_shapes.h"

namespace {

using engine::PixelImage;
using engine::Sprite;
using engine::SpriteKind;
using testing_support::Ciede2000;
using testing_support::ColourVision;
using testing_support::MarkShapes;

constexpr int kFirstLayer = 9;
constexpr int kLastLayer = 15;

// Pixels per plank width on a 540 × 960 screen and on a 1080 × 1920 one.
constexpr int kScales[] = {44, 88};

// Marks of two layers overlap by no more than this, each scaled to one area and turned to match
// the other as well as it can (a dot and a triangle, the nearest pair, overlap by about 0.73).
constexpr double kAlike = 0.76;
constexpr int kTurns = 36;
// A mark overlaps its own layer's reference by at least this much more than any other's (the
// least, a small triangle in a tight gap on a phone, does by 0.15).
constexpr double kRecognisedBy = 0.1;

// CIEDE2000: a small shape on a phone reads at a glance this far from the wood around it, and a
// difference this large is noticed at all.
constexpr double kReads = 10.0;
constexpr double kNoticed = 5.0;

constexpr ColourVision::Kind kKinds[] = {ColourVision::Kind::Typical, ColourVision::Kind::Protanopia,
                                         ColourVision::Kind::Deuteranopia, ColourVision::Kind::Tritanopia};

// The planks the campaign builds, as the level builder makes their pictures: from the tightest
// holes the lattice allows to long spans, and planks hanging from one hole.
struct PlankCase {
  const char* name;
  float length;              // between the end-circle centres
  std::vector<float> holes;  // along the plank, from its centre
  unsigned seed;
};
const PlankCase kPlanks[] = {
    {"two holes 1.4 apart", 1.4f, {-0.7f, 0.7f}, 3},
    {"two holes 2.0 apart", 2.0f, {-1.0f, 1.0f}, 11},
    {"two holes 3.1 apart", 3.13f, {-1.565f, 1.565f}, 29},
    {"three holes 1.4 apart", 2.8f, {-1.4f, 0, 1.4f}, 5},
    {"four holes, long gaps", 8.4f, {-4.2f, -1.4f, 1.4f, 4.2f}, 17},
    {"one hole, length 1", 1.0f, {-0.5f}, 7},
    {"one hole, length 2.5", 2.5f, {-1.25f}, 13},
};

Sprite PlankSprite(const PlankCase& plank, int layer) {
  Sprite s{SpriteKind::Plank, {plank.length + LevelTemplate::kPlankWidth, LevelTemplate::kPlankWidth}};
  for (float x : plank.holes) s.holes.push_back({x, 0});
  s.holeRadius = PlankShapeBuilder::kHoleRadius;
  s.seed = plank.seed;
  s.variant = layer;
  return s;
}

PixelImage Paint(const PlankCase& plank, int layer, int scale) {
  const Sprite s = PlankSprite(plank, layer);
  return engine::SpritePainter::Paint(s, static_cast<int>(std::lround(s.size.x * scale)), scale,
                                      engine::SpriteVariant::Body)
      .image;
}

int Channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xff); }

int Luma(uint32_t p) { return (299 * Channel(p, 16) + 587 * Channel(p, 8) + 114 * Channel(p, 0)) / 1000; }

// The cut of a mark: wood darkened enough for an eye to see at a glance (its lit lip, a sliver
// that follows the cut, is left out).
bool Cut(uint32_t plain, uint32_t marked) { return Luma(plain) - Luma(marked) > 24; }

// A mark's parts stand closer than a tenth of the plank's width; two marks, far more.
int JoinOf(int scale) { return std::max(1, scale / 10); }

// The marks a plank of `layer` wears, found as what its picture adds to the same plank unmarked.
std::vector<MarkShapes::Shape> MarksOf(const PlankCase& plank, int layer, int scale) {
  return MarkShapes::Find(Paint(plank, 0, scale), Paint(plank, layer, scale), Cut, JoinOf(scale));
}

// The marks as a player learns them: each layer's, large, on a plank lying flat.
std::vector<MarkShapes::Shape> References() {
  std::vector<MarkShapes::Shape> refs;
  for (int layer = kFirstLayer; layer <= kLastLayer; ++layer) refs.push_back(MarksOf(kPlanks[1], layer, 88).front());
  return refs;
}

// How much more `mark` looks like its own layer's reference, as it lies, than like any other
// layer's turned any way.
double Recognised(const MarkShapes::Shape& mark, int layer, const std::vector<MarkShapes::Shape>& refs) {
  double other = 0;
  for (int l = kFirstLayer; l <= kLastLayer; ++l)
    if (l != layer) other = std::max(other, MarkShapes::BestOverlap(mark, refs[l - kFirstLayer], kTurns));
  return MarkShapes::Overlap(mark, refs[layer - kFirstLayer]) - other;
}

class LayerMarksTest : public ::testing::Test {
 protected:
  engine::Engine engine;  // the painters read the engine's drawing quality
  const std::vector<MarkShapes::Shape> refs = References();
};

// Planks lie flat, upright and at the lattice's slopes, and tumble as they fall: two marks must
// stay apart at any turn of one against the other.
TEST_F(LayerMarksTest, TheSevenMarksStayApartHoweverThePlanksLie) {
  for (size_t a = 0; a < refs.size(); ++a)
    for (size_t b = a + 1; b < refs.size(); ++b)
      EXPECT_LE(MarkShapes::BestOverlap(refs[a], refs[b], kTurns), kAlike)
          << "layers " << a + kFirstLayer << " and " << b + kFirstLayer;
}

// Whatever its length, its holes and its grain, a plank shows its layer's mark, small in a tight
// gap and at either screen size, and nothing a player could take for another layer's.
TEST_F(LayerMarksTest, EveryPlankOfALayerWearsThatLayersMark) {
  for (int scale : kScales) {
    for (const PlankCase& plank : kPlanks) {
      for (int layer = kFirstLayer; layer <= kLastLayer; ++layer) {
        const std::vector<MarkShapes::Shape> marks = MarksOf(plank, layer, scale);
        EXPECT_FALSE(marks.empty()) << plank.name << ", layer " << layer << " at " << scale;
        for (const MarkShapes::Shape& mark : marks)
          EXPECT_GE(Recognised(mark, layer, refs), kRecognisedBy)
              << plank.name << ", layer " << layer << " at " << scale << ", mark at x " << mark.cx;
      }
    }
  }
}

TEST_F(LayerMarksTest, MarksRepeatEverySevenLayersAndNoneBelowThePlankLayers) {
  EXPECT_TRUE(MarksOf(kPlanks[1], 8, 44).empty());
  EXPECT_TRUE(MarksOf(kPlanks[1], 0, 44).empty());
  const std::vector<MarkShapes::Shape> wrapped = MarksOf(kPlanks[1], kLastLayer + 1, 88);
  ASSERT_EQ(wrapped.size(), 1u);
  EXPECT_GE(Recognised(wrapped.front(), kFirstLayer, refs), kRecognisedBy);
}

// A mark never reaches into a countersink, so an empty hole reads as a hole and a bolt covers
// no part of a mark.
TEST_F(LayerMarksTest, MarksKeepClearOfEveryCountersink) {
  for (int scale : kScales) {
    for (const PlankCase& plank : kPlanks) {
      const PixelImage plain = Paint(plank, 0, scale);
      const int pad = (plain.height - scale) / 2;
      const double dish = PlankShapeBuilder::kHoleRadius * 1.16 * scale;
      for (int layer = kFirstLayer; layer <= kLastLayer; ++layer) {
        const PixelImage marked = Paint(plank, layer, scale);
        int inside = 0;
        for (int y = 0; y < plain.height; ++y)
          for (int x = 0; x < plain.width; ++x) {
            if (plain.At(x, y) == marked.At(x, y)) continue;
            for (float hole : plank.holes) {
              const double cx = plain.width * 0.5 + hole * scale, cy = pad + scale * 0.5;
              inside += std::hypot(x + 0.5 - cx, y + 0.5 - cy) < dish;
            }
          }
        EXPECT_EQ(inside, 0) << plank.name << ", layer " << layer << " at " << scale;
      }
    }
  }
}

// A plank's shade is its own, so its mark has to read on every shade of the palette, and to the
// eye that is missing a kind of cone as much as to any other.
TEST_F(LayerMarksTest, MarksReadOnEveryShadeForEveryKindOfColourVision) {
  const PlankCase& plank = kPlanks[1];
  constexpr int kScale = 44;
  const PixelImage plain = Paint(plank, 0, kScale);
  for (ColourVision::Kind kind : kKinds) {
    double faintest = 1e9;
    for (const char* hex : PlankPalette::kShades) {
      const engine::Color shade = engine::Color::FromRgb(std::stoul(std::string(hex).substr(1), nullptr, 16));
      const auto seen = [&](uint32_t p) {
        const ColourVision::Linear painted = ColourVision::ToLinear(engine::Color::FromRgb(p & 0xffffff));
        const ColourVision::Linear tint = ColourVision::ToLinear(shade);
        const ColourVision::Linear s =
            ColourVision::Simulate({painted.r * tint.r, painted.g * tint.g, painted.b * tint.b}, kind);
        return Ciede2000::FromLinearRgb(s.r, s.g, s.b);
      };
      const auto apart = [&](uint32_t a, uint32_t b) { return a == b ? 0.0 : Ciede2000::Distance(seen(a), seen(b)); };
      for (int layer = kFirstLayer; layer <= kLastLayer; ++layer) {
        SCOPED_TRACE(std::string(ColourVision::Name(kind)) + ", shade " + hex + ", layer " + std::to_string(layer));
        const PixelImage marked = Paint(plank, layer, kScale);
        // The cut as a whole stands out from the wood around it...
        double sum = 0;
        int n = 0;
        for (const MarkShapes::Shape& cut : MarkShapes::Find(plain, marked, Cut, JoinOf(kScale)))
          for (size_t i = 0; i < cut.inside.size(); ++i)
            if (cut.inside[i]) {
              sum += apart(plain.pixels[i], marked.pixels[i]);
              ++n;
            }
        ASSERT_GT(n, 0);
        EXPECT_GE(sum / n, kReads);
        faintest = std::min(faintest, sum / n);
        // ...and what this eye sees of it as a hollow keeps the outline of its layer's mark.
        const std::vector<MarkShapes::Shape> marks = MarkShapes::Find(
            plain, marked, [&](uint32_t a, uint32_t b) { return seen(b).L < seen(a).L && apart(a, b) > kNoticed; },
            JoinOf(kScale));
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_GE(Recognised(marks.front(), layer, refs), kRecognisedBy);
      }
    }
    RecordProperty(std::string("faintest_mark_") + ColourVision::Name(kind), std::to_string(faintest));
  }
}

}  // namespace
