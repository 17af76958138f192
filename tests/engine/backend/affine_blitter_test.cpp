#include "engine/backend/sdl/affine_blitter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

constexpr int kW = 64, kH = 48;

// A texture with a clear rim and a two-colour check inside, soft at one column.
std::vector<uint32_t> Checked(int w, int h) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool rim = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
      const uint32_t c = ((x / 3 + y / 2) & 1) ? 0xffd08040u : 0xff4080d0u;
      px[static_cast<size_t>(y) * w + x] = rim ? 0u : (x == 5 ? (c & 0x00ffffffu) | 0x80000000u : c);
    }
  return px;
}

// The same draw by SDL's software renderer, onto a grey frame.
std::vector<uint32_t> BySdl(const std::vector<uint32_t>& texels, int tw, int th, const TextureDraw& d) {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
  SDL_UpdateTexture(t, nullptr, texels.data(), tw * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  SDL_SetTextureColorMod(t, static_cast<Uint8>(d.tint.r * 255 + 0.5f), static_cast<Uint8>(d.tint.g * 255 + 0.5f),
                         static_cast<Uint8>(d.tint.b * 255 + 0.5f));
  SDL_SetTextureAlphaMod(t, static_cast<Uint8>(d.tint.a * 255 + 0.5f));
  SDL_SetRenderDrawColor(renderer, 0x60, 0x60, 0x60, 0xff);
  SDL_RenderClear(renderer);
  const SDL_FRect dst{d.centre.x - d.size.x * 0.5f, d.centre.y - d.size.y * 0.5f, d.size.x, d.size.y};
  SDL_RenderCopyExF(renderer, t, nullptr, &dst, d.angleDegrees, nullptr, SDL_FLIP_NONE);
  SDL_RenderFlush(renderer);
  std::vector<uint32_t> out(static_cast<const uint32_t*>(frame->pixels),
                            static_cast<const uint32_t*>(frame->pixels) + kW * kH);
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(frame);
  return out;
}

std::vector<uint32_t> ByBlitter(std::vector<uint32_t> texels, int tw, int th, const TextureDraw& d) {
  std::vector<uint32_t> out(kW * kH, 0xff606060u);
  AffineBlitter::Draw({out.data(), kW, kW, kH}, 0, 0, kW, kH, {texels.data(), tw, tw, th}, d);
  return out;
}

int LargestDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int most = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      most =
          std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff)));
  return most;
}

TEST(AffineBlitterTest, AnUntintedCopyOnWholePixelsGivesTheTexelsBlended) {
  const std::vector<uint32_t> texels = Checked(20, 10);
  TextureDraw d;
  d.centre = {20.0f, 15.0f};
  d.size = {20.0f, 10.0f};
  d.tint = Color{1, 1, 1, 1};
  const std::vector<uint32_t> out = ByBlitter(texels, 20, 10, d);
  EXPECT_EQ(out[static_cast<size_t>(10 + 4) * kW + 10 + 4], texels[4 * 20 + 4]);  // an opaque texel as it is
  EXPECT_EQ(out[static_cast<size_t>(10) * kW + 10], 0xff606060u);                 // the clear rim leaves the frame
  // SDL rounds a half-covered blend a step or two differently.
  EXPECT_LE(LargestDifference(out, BySdl(texels, 20, 10, d)), 2);
}

TEST(AffineBlitterTest, AScaledTintedDrawLooksAsSdlDrawsIt) {
  const std::vector<uint32_t> texels = Checked(20, 10);
  TextureDraw d;
  d.centre = {30.3f, 20.6f};
  d.size = {33.0f, 17.5f};
  d.tint = Color{0.9f, 0.5f, 0.3f, 0.7f};
  const std::vector<uint32_t> sdl = BySdl(texels, 20, 10, d), ours = ByBlitter(texels, 20, 10, d);
  int off = 0;
  for (size_t i = 0; i < sdl.size(); ++i) off += LargestDifference({sdl[i]}, {ours[i]}) > 8;
  // Both stretch the texture onto the same whole pixels; their filters differ a little at the
  // check's hard edges.
  EXPECT_LE(off, static_cast<int>(sdl.size() / 20));
  EXPECT_NE(sdl, std::vector<uint32_t>(sdl.size(), 0xff606060u));
  EXPECT_EQ(ByBlitter(texels, 20, 10, d), ours);  // the same every time
}

TEST(AffineBlitterTest, ATurnOfACopyStretchedBySdlLooksAsSdlTurnsTheTexture) {
  // SDL stretches a turned draw's texture to the box's whole pixels, then turns that about the
  // point half the unrounded size into the box: the blitter turning the same stretched copy
  // must land every pixel where SDL does, odd, even and cut sizes alike.
  const std::vector<uint32_t> texels = Checked(20, 10);
  struct Case {
    Vec2 centre, size;
    float angle;
  };
  for (const Case c : {Case{{30, 20}, {33, 16}, 30}, Case{{30.5f, 21}, {34, 15}, -12},
                       Case{{29.3f, 22.6f}, {33.5f, 16.25f}, 77}, Case{{31, 24}, {40, 14}, 200}}) {
    SCOPED_TRACE(c.angle);
    TextureDraw d;
    d.centre = c.centre;
    d.size = c.size;
    d.angleDegrees = c.angle;
    d.tint = Color{1, 1, 1, 1};
    const int w = static_cast<int>(c.size.x), h = static_cast<int>(c.size.y);
    std::vector<uint32_t> stretched(static_cast<size_t>(w) * h);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(texels.data()), 20, 10, 32, 80,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(stretched.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(SDL_SoftStretchLinear(from, nullptr, to, nullptr), 0);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    // SDL filters with 16-bit fractions, the blitter with 8: a step or a few apart, never a
    // pixel's width (a misplaced edge is off by a hundred and more).
    EXPECT_LE(LargestDifference(ByBlitter(stretched, w, h, d), BySdl(texels, 20, 10, d)), 4);
  }
}

TEST(AffineBlitterTest, NothingOutsideTheAreaIsTouched) {
  const std::vector<uint32_t> texels = Checked(20, 10);
  std::vector<uint32_t> out(kW * kH, 0xff000000u);
  TextureDraw d;
  d.centre = {2.0f, 2.0f};
  d.size = {40.0f, 30.0f};
  d.angleDegrees = 30;
  d.tint = Color{1, 1, 1, 1};
  AffineBlitter::Draw({out.data(), kW, kW, kH}, 8, 8, 16, 16, {const_cast<uint32_t*>(texels.data()), 20, 20, 10}, d);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (x < 8 || y < 8 || x >= 24 || y >= 24) {
        ASSERT_EQ(out[static_cast<size_t>(y) * kW + x], 0xff000000u) << x << "," << y;
      }
    }
  int drawn = 0;
  for (uint32_t p : out) drawn += p != 0xff000000u;
  EXPECT_GT(drawn, 0);
}

TEST(AffineBlitterTest, AFillBlendsItsColourAndCoversItsEdgePixelsInPart) {
  std::vector<uint32_t> out(kW * kH, 0xff606060u);
  TextureDraw d;
  d.fill = true;
  d.centre = {20.0f, 20.25f};  // rows 10.25 to 30.25, columns 10 to 30
  d.size = {20.0f, 20.0f};
  d.tint = Color{1, 0, 0, 0.5f};
  AffineBlitter::Fill({out.data(), kW, kW, kH}, 0, 0, kW, kH, d);
  const auto red = [&](int x, int y) { return static_cast<int>((out[static_cast<size_t>(y) * kW + x] >> 16) & 0xff); };
  const auto blue = [&](int x, int y) { return static_cast<int>(out[static_cast<size_t>(y) * kW + x] & 0xff); };
  // Half of red over grey inside; a quarter of a pixel's row at the bottom edge, three at the top.
  EXPECT_NEAR(red(20, 20), 0x60 / 2 + 0x80, 1);
  EXPECT_NEAR(blue(20, 20), 0x30, 1);
  EXPECT_NEAR(red(20, 30), 0x60 + (0xff - 0x60) / 8, 2);
  EXPECT_NEAR(red(20, 10), 0x60 + (0xff - 0x60) * 3 / 8, 2);
  EXPECT_EQ(out[static_cast<size_t>(20) * kW + 30], 0xff606060u) << "the right edge ends at column 30";
  EXPECT_EQ(out[static_cast<size_t>(31) * kW + 20], 0xff606060u);
  EXPECT_EQ(out[static_cast<size_t>(9) * kW + 20], 0xff606060u);
}

TEST(AffineBlitterTest, AFillLooksAsSdlFillsTheSameRectangle) {
  std::vector<uint32_t> ours(kW * kH, 0xff606060u);
  TextureDraw d;
  d.fill = true;
  d.centre = {32.0f, 24.0f};
  d.size = {40.0f, 30.0f};
  d.tint = Color{0.05f, 0.07f, 0.12f, 0.62f};  // a dialog's veil
  AffineBlitter::Fill({ours.data(), kW, kW, kH}, 0, 0, kW, kH, d);
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
  SDL_SetRenderDrawColor(renderer, 0x60, 0x60, 0x60, 0xff);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 13, 18, 31, 158);
  const SDL_Rect box{12, 9, 40, 30};
  SDL_RenderFillRect(renderer, &box);
  SDL_RenderFlush(renderer);
  const std::vector<uint32_t> sdl(static_cast<const uint32_t*>(frame->pixels),
                                  static_cast<const uint32_t*>(frame->pixels) + kW * kH);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(frame);
  EXPECT_LE(LargestDifference(ours, sdl), 2);
  EXPECT_NE(ours, std::vector<uint32_t>(ours.size(), 0xff606060u));
}

TEST(AffineBlitterTest, AOneColourSourceTurnsAsTheSameTexelsDoFilteredInFull) {
  // Alpha alone filtered, the colour looked up: the same picture as filtering all four channels
  // where every texel that is not clear has the one colour, and its rim is soft (a shadow's).
  std::vector<uint32_t> texels(20 * 10, 0);
  for (int y = 2; y < 8; ++y)
    for (int x = 2; x < 18; ++x) {
      const uint32_t alpha = 0x10u * static_cast<uint32_t>(std::min({x - 1, 18 - x, y - 1, 8 - y}));
      texels[static_cast<size_t>(y) * 20 + x] = alpha << 24 | 0x1a0f1fu;
    }
  TextureDraw d;
  d.centre = {30.4f, 22.7f};
  d.size = {20, 10};
  d.angleDegrees = 23;
  d.tint = Color{1, 1, 1, 1};
  PixelSpan plain{texels.data(), 20, 20, 10};
  PixelSpan one = plain;
  one.oneColour = true;
  one.colour = 0x1a0f1fu;
  std::vector<uint32_t> full(kW * kH, 0xff606060u), alphaOnly(kW * kH, 0xff606060u);
  AffineBlitter::Draw({full.data(), kW, kW, kH}, 0, 0, kW, kH, plain, d);
  AffineBlitter::Draw({alphaOnly.data(), kW, kW, kH}, 0, 0, kW, kH, one, d);
  EXPECT_NE(full, std::vector<uint32_t>(full.size(), 0xff606060u));
  // The full filter darkens the rim through the clear texels' black, a step of the dark colour.
  EXPECT_LE(LargestDifference(full, alphaOnly), 3);
}

TEST(AffineBlitterTest, ACopyLaysTheTexelsAtTheirPlaceClippedToTheArea) {
  // The same 1:1 copy of an opaque texture (taken row by row) and of one with a clear texel.
  for (const bool opaque : {true, false}) {
    SCOPED_TRACE(opaque ? "opaque" : "with a clear texel");
    std::vector<uint32_t> texels(8 * 4);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = 0xff000000u | static_cast<uint32_t>(i * 0x030507);
    if (!opaque) texels[9] = 0;
    PixelSpan source{texels.data(), 8, 8, 4};
    source.opaque = opaque;
    std::vector<uint32_t> out(kW * kH, 0xff606060u);
    TextureDraw d;
    d.tint = Color{1, 1, 1, 1};
    AffineBlitter::Copy({out.data(), kW, kW, kH}, 2, 1, 10, 10, source, 5, -1, d);  // cut at the right and the top
    EXPECT_EQ(out[static_cast<size_t>(1 + 0) * kW + 2 + 5], texels[1 * 8 + 0]);
    EXPECT_EQ(out[static_cast<size_t>(1 + 2) * kW + 2 + 9], texels[3 * 8 + 4]);
    EXPECT_EQ(out[static_cast<size_t>(1 + 2) * kW + 2 + 10], 0xff606060u) << "past the area";
    EXPECT_EQ(out[static_cast<size_t>(1 + 3) * kW + 2 + 5], 0xff606060u) << "below the texture";
    EXPECT_EQ(out[static_cast<size_t>(1 + 0) * kW + 2 + 6], opaque ? texels[9] : 0xff606060u);
  }
}

}  // namespace
}  // namespace engine
