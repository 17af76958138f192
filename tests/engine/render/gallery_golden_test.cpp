// The gallery drawn offscreen against a reference picture kept in tests/golden. Any change to the
// painters, the sorting or the UI layout shows up here as a changed picture; the diff image
// written on a mismatch shows where.
//
// BOLTFALL_UPDATE_GOLDEN=1 writes the reference from the current drawing instead of comparing
// (look at it before committing it).
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/sdl/offscreen_target.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/render/pixel_image.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_system.h"
#include "support/test_engine.h"
#include "tools/gallery/gallery_scene.h"

namespace {

using engine::PixelImage;

// Small enough to keep the reference a modest file, large enough for the text to be legible.
constexpr int kWidth = 270;
constexpr int kHeight = 480;
// Half a second in: the confetti and the puff are in mid-flight, the highlight mid-breath.
constexpr int kFrames = 30;

// Font rasterising may differ a little between FreeType builds: a pixel matches when no channel
// is off by more than kChannelTolerance, and the picture matches when nearly all pixels do and
// the mean difference stays small (a uniform shift of colour is a real change, not hinting).
constexpr int kChannelTolerance = 8;
constexpr double kMinMatchingShare = 0.995;
constexpr double kMaxMeanDifference = 1.5;

const std::filesystem::path kReference = std::filesystem::path(BOLTFALL_TESTS_DIR) / "golden" / "gallery_270x480.png";
const std::filesystem::path kOutputDir = std::filesystem::path(BOLTFALL_BINARY_DIR) / "golden-out";

int Channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xff); }

struct Difference {
  double matchingShare = 0;   // pixels whose every channel is within kChannelTolerance
  double meanDifference = 0;  // mean absolute difference over all channels, 0..255
  int largest = 0;
};

Difference Compare(const PixelImage& actual, const PixelImage& expected) {
  Difference d;
  long matching = 0;
  double sum = 0;
  for (size_t i = 0; i < actual.pixels.size(); ++i) {
    int worst = 0;
    for (int shift : {24, 16, 8, 0}) {
      const int delta = std::abs(Channel(actual.pixels[i], shift) - Channel(expected.pixels[i], shift));
      worst = std::max(worst, delta);
      sum += delta;
    }
    d.largest = std::max(d.largest, worst);
    if (worst <= kChannelTolerance) ++matching;
  }
  const double count = static_cast<double>(actual.pixels.size());
  d.matchingShare = count > 0 ? static_cast<double>(matching) / count : 0;
  d.meanDifference = count > 0 ? sum / (count * 4) : 0;
  return d;
}

bool Matches(const Difference& d) {
  return d.matchingShare >= kMinMatchingShare && d.meanDifference <= kMaxMeanDifference;
}

bool WritePng(const PixelImage& image, const std::filesystem::path& path) {
  cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  cairo_surface_flush(png);
  unsigned char* data = cairo_image_surface_get_data(png);
  const int stride = cairo_image_surface_get_stride(png);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<long>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      // Cairo keeps premultiplied colour.
      const uint32_t p = image.At(x, y), a = p >> 24;
      auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (pre((p >> 16) & 0xff) << 16) | (pre((p >> 8) & 0xff) << 8) | pre(p & 0xff);
    }
  }
  cairo_surface_mark_dirty(png);
  const bool ok = cairo_surface_write_to_png(png, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(png);
  return ok;
}

// Empty when the file is missing or not a PNG.
PixelImage ReadPng(const std::filesystem::path& path) {
  PixelImage image;
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  const cairo_format_t format = cairo_image_surface_get_format(png);
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS &&
      (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24)) {
    image.width = cairo_image_surface_get_width(png);
    image.height = cairo_image_surface_get_height(png);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    for (int y = 0; y < image.height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<long>(y) * stride);
      for (int x = 0; x < image.width; ++x) {
        const uint32_t p = row[x];
        const uint32_t a = format == CAIRO_FORMAT_RGB24 ? 0xff : p >> 24;
        auto straight = [a](uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
        image.pixels[static_cast<size_t>(y) * image.width + x] =
            (a << 24) | (straight((p >> 16) & 0xff) << 16) | (straight((p >> 8) & 0xff) << 8) | straight(p & 0xff);
      }
    }
  }
  cairo_surface_destroy(png);
  return image;
}

// The reference dimmed to grey, with the pixels that are off by more than the tolerance in red
// (brighter the further off they are), so a shifted sprite stands out at a glance.
PixelImage DiffImage(const PixelImage& actual, const PixelImage& expected) {
  PixelImage diff = expected;
  for (size_t i = 0; i < diff.pixels.size(); ++i) {
    const uint32_t e = expected.pixels[i], a = actual.pixels[i];
    int worst = 0;
    for (int shift : {24, 16, 8, 0}) worst = std::max(worst, std::abs(Channel(a, shift) - Channel(e, shift)));
    const uint32_t grey = static_cast<uint32_t>((Channel(e, 16) + Channel(e, 8) + Channel(e, 0)) / 9);
    diff.pixels[i] = worst > kChannelTolerance ? 0xff000000u | (static_cast<uint32_t>(std::max(worst, 128)) << 16)
                                               : 0xff000000u | (grey << 16) | (grey << 8) | grey;
  }
  return diff;
}

class GalleryGoldenTest : public ::testing::Test {
 protected:
  // The gallery as the screenshot option makes it: scene 0 loaded, kFrames fixed frames of
  // 1/60 s, the last `drawn` of them drawn offscreen by SDL's software renderer (with more than
  // one, what held still is drawn from pictures at rest and a composed bottom layer).
  struct Reuse {
    long bakes = 0;           // pictures at rest made
    size_t layeredDraws = 0;  // draws the bottom layer showed in the last frame
  };
  static PixelImage RenderGallery(int drawn = 1, Reuse* reuse = nullptr) {
    testing_support::TestEngine game;
    engine::Screen::SetResolution(kWidth, kHeight);
    engine::QualitySettings::SetQualityLevel(engine::QualitySettings::kLevelCount - 1);
    engine::OffscreenTarget target(kWidth, kHeight);
    auto& renderer = game.Get().AddSystem<engine::RenderSystem>();
    game.Get().RegisterScene(0, [] { gallery::GalleryScene::Build(); });
    game.Get().LoadSceneNow(0);
    game.Step(kFrames - drawn);
    renderer.SetDevice(&target.Device());
    game.Step(drawn);
    PixelImage image = target.Capture();
    if (reuse) *reuse = {renderer.Posed()->BakeCount(), target.Device().LayerDrawCount()};
    renderer.SetDevice(nullptr);  // before the target's renderer goes
    return image;
  }
};

TEST_F(GalleryGoldenTest, MatchesTheReferencePicture) {
  const PixelImage actual = RenderGallery();
  ASSERT_EQ(actual.width, kWidth);
  ASSERT_EQ(actual.height, kHeight);
  const char* update = std::getenv("BOLTFALL_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(WritePng(actual, kReference)) << "could not write " << kReference;
    GTEST_SKIP() << "BOLTFALL_UPDATE_GOLDEN=1: wrote the reference " << kReference << " instead of comparing";
  }
  const PixelImage expected = ReadPng(kReference);
  ASSERT_FALSE(expected.Empty()) << "no reference at " << kReference
                                 << "; run this test with BOLTFALL_UPDATE_GOLDEN=1 to make one";
  ASSERT_EQ(expected.width, kWidth);
  ASSERT_EQ(expected.height, kHeight);
  const Difference d = Compare(actual, expected);
  if (!Matches(d)) {
    std::filesystem::create_directories(kOutputDir);
    const auto actualPath = kOutputDir / "gallery_actual.png";
    const auto diffPath = kOutputDir / "gallery_diff.png";
    WritePng(actual, actualPath);
    WritePng(DiffImage(actual, expected), diffPath);
    ADD_FAILURE() << "the gallery no longer looks like " << kReference << ": " << d.matchingShare * 100
                  << "% of pixels within " << kChannelTolerance << " (at least " << kMinMatchingShare * 100
                  << "% wanted), mean difference " << d.meanDifference << " (at most " << kMaxMeanDifference
                  << "), largest " << d.largest << "\n  drawn now: " << actualPath << "\n  difference: " << diffPath;
  }
}

// Frames drawn one after another reuse what held still: resting sprites come from pictures
// turned and shadowed in advance, and the unchanged bottom of the frame from one composed layer.
// The picture must look the same as one drawn from scratch.
TEST_F(GalleryGoldenTest, DrawnFromRestingPicturesItStillMatches) {
  const PixelImage fresh = RenderGallery();
  Reuse reuse;
  const PixelImage cached = RenderGallery(8, &reuse);
  EXPECT_GT(reuse.bakes, 4) << "sprites at rest were drawn from their pictures";
  EXPECT_GT(reuse.layeredDraws, 10u) << "the bottom of the frame came from the layer";
  const Difference d = Compare(cached, fresh);
  EXPECT_TRUE(Matches(d)) << d.matchingShare * 100 << "% of pixels within " << kChannelTolerance << ", mean difference "
                          << d.meanDifference << ", largest " << d.largest;
  const Difference r = Compare(cached, ReadPng(kReference));
  EXPECT_TRUE(Matches(r)) << "against the reference: " << r.matchingShare * 100 << "%, mean " << r.meanDifference;
}

TEST_F(GalleryGoldenTest, DrawingTwiceGivesTheSamePixels) {
  // Stricter than the reference comparison: on one machine nothing (particles, the highlight's
  // clock, texture caching) may vary from run to run.
  const PixelImage first = RenderGallery();
  const PixelImage second = RenderGallery();
  ASSERT_FALSE(first.Empty());
  EXPECT_TRUE(first.pixels == second.pixels) << "largest difference " << Compare(first, second).largest;
}

TEST(GoldenComparisonTest, ToleratesHintingButNotRealChanges) {
  PixelImage base;
  base.width = kWidth;
  base.height = kHeight;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      base.pixels.push_back(0xff000000u | (static_cast<uint32_t>(x % 200 + 20) << 16) |
                            (static_cast<uint32_t>(y % 200 + 20) << 8) | 0x80u);
  // Adds `delta` to every channel but alpha of the pixels in the given block.
  auto Shifted = [&](int x0, int y0, int w, int h, int delta) {
    PixelImage out = base;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        uint32_t& p = out.pixels[static_cast<size_t>(y) * kWidth + x];
        p = (p & 0xff000000u) | (static_cast<uint32_t>(Channel(p, 16) + delta) << 16) |
            (static_cast<uint32_t>(Channel(p, 8) + delta) << 8) | static_cast<uint32_t>(Channel(p, 0) + delta);
      }
    return out;
  };
  struct Case {
    const char* what;
    PixelImage image;
    bool matches;
  };
  const Case cases[] = {
      {"identical", base, true},
      {"every pixel one off", Shifted(0, 0, kWidth, kHeight, 1), true},
      {"a glyph's worth of pixels far off (0.08%)", Shifted(100, 100, 10, 10, 30), true},
      {"a sprite's worth of pixels far off (1%)", Shifted(0, 0, 54, 24, 30), false},
      {"every pixel a little off: a colour change", Shifted(0, 0, kWidth, kHeight, kChannelTolerance), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Matches(Compare(c.image, base)), c.matches);
  }
}

TEST(GoldenComparisonTest, DiffImageMarksOnlyThePixelsBeyondTheTolerance) {
  PixelImage base;
  base.width = 4;
  base.height = 1;
  base.pixels = {0xff404040u, 0xff404040u, 0xff404040u, 0xff404040u};
  PixelImage changed = base;
  changed.pixels[1] = 0xff404040u + kChannelTolerance;      // within: stays grey
  changed.pixels[2] = 0xff404040u + kChannelTolerance + 1;  // beyond: red
  const PixelImage diff = DiffImage(changed, base);
  EXPECT_EQ(diff.pixels[0], diff.pixels[1]);
  EXPECT_EQ(Channel(diff.pixels[0], 16), Channel(diff.pixels[0], 8));
  EXPECT_GE(Channel(diff.pixels[2], 16), 128);
  EXPECT_EQ(Channel(diff.pixels[2], 8), 0);
}

TEST(GoldenComparisonTest, PngRoundTripKeepsOpaquePixels) {
  PixelImage image;
  image.width = 3;
  image.height = 2;
  image.pixels = {0xff102030u, 0xffffffffu, 0xff000000u, 0xffa0b0c0u, 0xff7f7f7fu, 0xff00ff00u};
  testing_support::TestEngine game;
  const auto path = game.DataDir() / "roundtrip.png";
  ASSERT_TRUE(WritePng(image, path));
  const PixelImage back = ReadPng(path);
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, image.pixels);
  EXPECT_TRUE(ReadPng(game.DataDir() / "missing.png").Empty());
}

}  // namespace
