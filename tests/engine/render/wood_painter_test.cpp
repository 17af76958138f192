#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_painter.h"

namespace {

using engine::PixelImage;
using engine::Sprite;
using engine::SpriteKind;
using engine::SpritePainter;
using engine::SpriteVariant;

// 450 by 110 pixels for a plank of 4.5 by 1.1 units: 100 pixels a unit both ways.
constexpr int kWidth = 450;
constexpr int kHeight = 110;

Sprite PlankOfLayer(int layer) {
  Sprite s{SpriteKind::Plank, {4.5f, 1.1f}};
  s.holes = {{-1.7f, 0}, {0, 0}, {1.7f, 0}};
  s.holeRadius = 0.34f;
  s.seed = 4;
  // The layer reaches the painter as the sprite's variant.
  s.variant = layer;
  return s;
}

PixelImage Paint(int layer) {
  return SpritePainter::Paint(PlankOfLayer(layer), kWidth, kHeight, SpriteVariant::Body).image;
}

// Counts the positions where the images differ. Both must have the same size, since one index runs
// through both.
int Differing(const PixelImage& a, const PixelImage& b) {
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
  return n;
}

TEST(WoodPainterTest, EveryPlankLayerEngravesItsOwnMark) {
  engine::Engine engine;  // the painters read the engine\'s drawing quality
  std::vector<PixelImage> layers;
  for (int layer = 9; layer <= 15; ++layer) layers.push_back(Paint(layer));
  // Differences of a few stray pixels would not show; each pair must differ over a visible area.
  for (size_t a = 0; a < layers.size(); ++a)
    for (size_t b = a + 1; b < layers.size(); ++b)
      EXPECT_GT(Differing(layers[a], layers[b]), 150) << "layers " << a + 9 << " and " << b + 9;
}

TEST(WoodPainterTest, TheMarkRepeatsEverySevenLayersAndIsAbsentBelowThePlankLayers) {
  engine::Engine engine;  // the painters read the engine\'s drawing quality
  EXPECT_EQ(Differing(Paint(9), Paint(16)), 0);
  EXPECT_EQ(Differing(Paint(0), Paint(8)), 0);
  EXPECT_GT(Differing(Paint(0), Paint(9)), 0);
}

TEST(WoodPainterTest, TheMarkIsAnEngravingAndKeepsClearOfTheHoles) {
  engine::Engine engine;  // the painters read the engine\'s drawing quality
  const PixelImage plain = Paint(0);
  const int pad = (plain.width - kWidth) / 2;
  const double holeRadiusPx = 0.34 * kHeight / 1.1;
  for (int layer = 9; layer <= 15; ++layer) {
    const PixelImage engraved = Paint(layer);
    int changed = 0;
    int strongest = 0;
    for (int y = 0; y < plain.height; ++y) {
      for (int x = 0; x < plain.width; ++x) {
        const uint32_t p = plain.At(x, y), q = engraved.At(x, y);
        if (p == q) continue;
        ++changed;
        for (int shift : {16, 8, 0})
          strongest = std::max(strongest,
                               std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)));
        // No mark pixel inside a hole's countersink.
        for (double hx : {-1.7, 0.0, 1.7}) {
          const double cx = pad + kWidth * 0.5 + hx * kWidth / 4.5, cy = pad + kHeight * 0.5;
          EXPECT_GT(std::hypot(x - cx, y - cy), holeRadiusPx * 1.16) << "layer " << layer << " at " << x << "," << y;
        }
      }
    }
    // An engraving, not a print: a small share of the wood, no stroke near black or white.
    EXPECT_LT(changed, plain.width * plain.height / 8) << "layer " << layer;
    EXPECT_LT(strongest, 140) << "layer " << layer;
  }
}

}  // namespace

namespace {

// The hole spacings the campaign's planks use, from the tightest up; each must still show its
// layer's mark between its holes.
TEST(WoodPainterTest, AShortPlankCarriesItsMarkToo) {
  engine::Engine engine;  // the painters read the engine's drawing quality
  for (float gap : {1.4f, 2.0f, 3.0f}) {
    Sprite s{SpriteKind::Plank, {gap + 1.0f, 1.0f}};
    s.holes = {{-gap / 2, 0}, {gap / 2, 0}};
    s.holeRadius = 0.435f;
    s.seed = 4;
    const int w = static_cast<int>(100 * (gap + 1.0f));
    auto paint = [&](int layer) {
      s.variant = layer;
      return SpritePainter::Paint(s, w, 100, SpriteVariant::Body).image;
    };
    EXPECT_GT(Differing(paint(0), paint(9)), 60) << "holes " << gap << " apart";
    EXPECT_GT(Differing(paint(9), paint(10)), 60) << "holes " << gap << " apart";
  }
}

}  // namespace
