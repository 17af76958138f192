#include "engine/backend/sdl/affine_blitter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr uint32_t kRb = 0x00ff00ff;

// Each 8-bit lane of a packed pixel times m / 255, rounded (two lanes per multiply).
inline uint32_t Scale(uint32_t p, uint32_t m) {
  uint32_t rb = (p & kRb) * m + 0x00800080;
  rb = ((rb + ((rb >> 8) & kRb)) >> 8) & kRb;
  uint32_t ag = ((p >> 8) & kRb) * m + 0x00800080;
  ag = (ag + ((ag >> 8) & kRb)) & ~kRb;
  return rb | ag;
}

// Between two packed pixels by f / 256.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t nf = 256 - f;
  const uint32_t rb = (((a & kRb) * nf + (b & kRb) * f) >> 8) & kRb;
  const uint32_t ag = (((a >> 8) & kRb) * nf + ((b >> 8) & kRb) * f) & ~kRb;
  return rb | ag;
}

inline uint32_t Mul255(uint32_t c, uint32_t m) {
  const uint32_t t = c * m + 128;
  return (t + (t >> 8)) >> 8;
}

uint32_t Byte(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Bilinear over the alpha bytes of four texels by f / 256, as Lerp does each lane.
inline uint32_t LerpAlpha(uint32_t a, uint32_t b, uint32_t f) { return (a * (256 - f) + b * f) >> 8; }

// One row of a one-colour source turned onto the frame: `premultiplied[a]` is the colour at
// alpha a.
void AlphaRow(uint32_t* out, int x0, int x1, int32_t u, int32_t v, int32_t duPerX, int32_t dvPerX,
              const PixelSpan& source, int sx, int sy, int lastX, int lastY, const uint32_t* premultiplied) {
  for (int x = x0; x < x1; ++x, u += duPerX, v += dvPerX) {
    const int iu = u >> 16, iv = v >> 16;
    if (iu < sx || iu >= lastX || iv < sy || iv >= lastY) continue;
    const uint32_t* r0 = source.pixels + static_cast<ptrdiff_t>(iv) * source.pitch + iu;
    const uint32_t* r1 = r0 + source.pitch;
    const uint32_t a00 = r0[0] >> 24, a01 = r0[1] >> 24, a10 = r1[0] >> 24, a11 = r1[1] >> 24;
    if ((a00 | a01 | a10 | a11) == 0) continue;
    const uint32_t fu = (static_cast<uint32_t>(u) >> 8) & 0xff, fv = (static_cast<uint32_t>(v) >> 8) & 0xff;
    const uint32_t a = LerpAlpha(LerpAlpha(a00, a01, fu), LerpAlpha(a10, a11, fu), fv);
    if (a == 255) {
      out[x] = premultiplied[255];
    } else if (a != 0) {
      out[x] = premultiplied[a] + Scale(out[x], 255 - a);
    }
  }
}

// One row of an upright draw blended onto the frame, the texel rows r0 and r1 below it, filtered
// and tinted (0xAARRGGBB, all ones for none) as the general loop does.
void UprightRow(uint32_t* out, int x0, int x1, int32_t u, int32_t duPerX, const uint32_t* r0, const uint32_t* r1,
                uint32_t fv, int sx, int lastX, uint32_t tint) {
  const bool untinted = tint == 0xffffffffu;
  const uint32_t ta = tint >> 24, sr = (tint >> 16) & 0xff, sg = (tint >> 8) & 0xff, sb = tint & 0xff;
  for (int x = x0; x < x1; ++x, u += duPerX) {
    const int iu = u >> 16;
    if (iu < sx || iu >= lastX) continue;
    const uint32_t t00 = r0[iu], t01 = r0[iu + 1], t10 = r1[iu], t11 = r1[iu + 1];
    if (((t00 | t01 | t10 | t11) >> 24) == 0) continue;  // clear all round
    const uint32_t fu = (static_cast<uint32_t>(u) >> 8) & 0xff;
    uint32_t p = Lerp(Lerp(t00, t01, fu), Lerp(t10, t11, fu), fv);
    if (!untinted) {
      p = (Mul255(p >> 24, ta) << 24) | (Mul255((p >> 16) & 0xff, sr) << 16) | (Mul255((p >> 8) & 0xff, sg) << 8) |
          Mul255(p & 0xff, sb);
    }
    const uint32_t pa = p >> 24;
    if (pa == 255) {
      out[x] = p;
    } else if (pa != 0) {
      out[x] = ((Scale(p, pa) & 0x00ffffff) | (pa << 24)) + Scale(out[x], 255 - pa);
    }
  }
}

// A draw's tint, read once: each texel a Draw or a Copy puts down is tinted by it, premultiplied
// and laid over (or added to) what is there.
struct Tint {
  uint32_t a, r, g, b;
  bool untinted, additive;
};

inline void Put(uint32_t& out, uint32_t p, const Tint& t) {
  if (!t.untinted) {
    p = (Mul255(p >> 24, t.a) << 24) | (Mul255((p >> 16) & 0xff, t.r) << 16) | (Mul255((p >> 8) & 0xff, t.g) << 8) |
        Mul255(p & 0xff, t.b);
  }
  const uint32_t pa = p >> 24;
  if (pa != 255 && pa != 0) p = (Scale(p, pa) & 0x00ffffff) | (pa << 24);
  if (t.additive) {
    const uint32_t dst = out;
    const auto add = [&](int shift) {
      return std::min<uint32_t>(255, ((dst >> shift) & 0xff) + ((p >> shift) & 0xff));
    };
    out = (dst & 0xff000000) | (add(16) << 16) | (add(8) << 8) | add(0);
  } else if (pa == 255) {
    out = p;
  } else if (pa != 0) {
    out = p + Scale(out, 255 - pa);
  }
}

}  // namespace

void AffineBlitter::Draw(const PixelSpan& target, int areaX, int areaY, int areaWidth, int areaHeight,
                         const PixelSpan& source, const TextureDraw& draw) {
  // SDL's software renderer puts a draw's box on whole pixels, its corner and its size cut
  // towards zero, and turns it about that box's centre: the same here, so that a picture looks
  // the same whichever of the two drew it.
  TextureDraw d = draw;
  {
    const float left = std::trunc(draw.centre.x - draw.size.x * 0.5f),
                top = std::trunc(draw.centre.y - draw.size.y * 0.5f);
    d.size = {std::trunc(draw.size.x), std::trunc(draw.size.y)};
    // It turns about the point half the unrounded size into that box, on the screen and in the
    // box's own pixels alike: where the size was cut, the box's centre is that point moved by
    // the turned cut.
    const float rad = draw.angleDegrees * kDegToRad;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vec2 cut{(draw.size.x - d.size.x) * 0.5f, (draw.size.y - d.size.y) * 0.5f};
    d.centre = {left + draw.size.x * 0.5f - (c * cut.x - s * cut.y),
                top + draw.size.y * 0.5f - (s * cut.x + c * cut.y)};
  }
  if (d.size.x <= 0.0f || d.size.y <= 0.0f || source.width <= 0 || source.height <= 0) return;
  // The part of the texture, on whole texels as the renderer takes it.
  int sx = 0, sy = 0, sw = source.width, sh = source.height;
  if (d.sourceWidth > 0 || d.sourceHeight > 0) {
    sx = static_cast<int>(std::lround(d.sourceX));
    sy = static_cast<int>(std::lround(d.sourceY));
    if (d.sourceWidth > 0) sw = static_cast<int>(std::lround(d.sourceWidth));
    if (d.sourceHeight > 0) sh = static_cast<int>(std::lround(d.sourceHeight));
    sx = std::clamp(sx, 0, source.width - 1);
    sy = std::clamp(sy, 0, source.height - 1);
    sw = std::clamp(sw, 1, source.width - sx);
    sh = std::clamp(sh, 1, source.height - sy);
  }
  // The tint as SDL applies it, folded into one factor per premultiplied channel.
  const uint32_t ta = Byte(d.tint.a);
  if (ta == 0) return;
  const uint32_t sr = Byte(d.tint.r), sg = Byte(d.tint.g), sb = Byte(d.tint.b);
  const bool untinted = ta == 255 && sr == 255 && sg == 255 && sb == 255;
  const bool additive = d.blend == BlendMode::Additive;
  const Tint tint{ta, sr, sg, sb, untinted, additive};

  // A source of one colour, untinted, is blended by its alpha alone, filtered as SDL filters
  // it: the colour premultiplied by each alpha is looked up.
  const bool oneColour = source.oneColour && untinted && !additive;
  uint32_t premultiplied[256];
  if (oneColour)
    for (uint32_t a = 0; a < 256; ++a)
      premultiplied[a] =
          (a == 255 ? 0xff000000u | source.colour : (Scale(0xff000000u | source.colour, a) & 0x00ffffff) | (a << 24));

  // From a pixel centre of the game area to the quad's own 0..1 square: turned back by the
  // angle (clockwise on screen), over the size, mirrored as asked.
  const float rad = d.angleDegrees * kDegToRad;
  const float c = std::cos(rad), s = std::sin(rad);
  const float fx = d.flipX ? -1.0f : 1.0f, fy = d.flipY ? -1.0f : 1.0f;
  // n = n0 + nPerX * px + nPerY * py, for both coordinates.
  const float axX = c / d.size.x * fx, axY = s / d.size.x * fx;
  const float ayX = -s / d.size.y * fy, ayY = c / d.size.y * fy;
  const float ax0 = 0.5f - (d.centre.x * axX + d.centre.y * axY);
  const float ay0 = 0.5f - (d.centre.x * ayX + d.centre.y * ayY);

  const float halfW = 0.5f * (d.size.x * std::fabs(c) + d.size.y * std::fabs(s));
  const float halfH = 0.5f * (d.size.x * std::fabs(s) + d.size.y * std::fabs(c));
  const int boxX0 = std::max(0, static_cast<int>(std::floor(d.centre.x - halfW)));
  const int boxX1 = std::min(areaWidth, static_cast<int>(std::ceil(d.centre.x + halfW)));
  const int boxY0 = std::max(0, static_cast<int>(std::floor(d.centre.y - halfH)));
  const int boxY1 = std::min(areaHeight, static_cast<int>(std::ceil(d.centre.y + halfH)));
  if (boxX0 >= boxX1 || boxY0 >= boxY1) return;

  // Texels per pixel step, in 16.16 fixed point; texel centres sit at half texels.
  const double kOne = 65536.0;
  const int32_t duPerX = static_cast<int32_t>(std::lround(axX * sw * kOne));
  const int32_t dvPerX = static_cast<int32_t>(std::lround(ayX * sh * kOne));
  const int lastX = sx + sw - 1, lastY = sy + sh - 1;

  for (int y = boxY0; y < boxY1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    const float nxRow = ax0 + axY * py, nyRow = ay0 + ayY * py;
    // Where along the row both coordinates lie in [0, 1).
    float lo = static_cast<float>(boxX0), hi = static_cast<float>(boxX1);
    const auto within = [&](float n0, float perX) {
      if (std::fabs(perX) < 1e-12f) {
        if (n0 < 0.0f || n0 >= 1.0f) hi = lo;
        return;
      }
      float a = (0.0f - n0) / perX, b = (1.0f - n0) / perX;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, a);
      hi = std::min(hi, b);
    };
    within(nxRow, axX);
    within(nyRow, ayX);
    const int x0 = std::max(boxX0, static_cast<int>(std::ceil(lo - 0.5f)));
    const int x1 = std::min(boxX1, static_cast<int>(std::ceil(hi - 0.5f)));
    if (x0 >= x1) continue;
    const float px = static_cast<float>(x0) + 0.5f;
    int32_t u = static_cast<int32_t>(std::lround((sx + (nxRow + axX * px) * sw - 0.5f) * kOne));
    int32_t v = static_cast<int32_t>(std::lround((sy + (nyRow + ayX * px) * sh - 0.5f) * kOne));
    uint32_t* out = target.pixels + static_cast<ptrdiff_t>(areaY + y) * target.pitch + areaX;
    if (oneColour) {
      AlphaRow(out, x0, x1, u, v, duPerX, dvPerX, source, sx, sy, lastX, lastY, premultiplied);
      continue;
    }
    if (dvPerX == 0 && !additive) {
      // Upright: the row reads the same two texel rows throughout.
      const int iv = v >> 16;
      if (iv < sy || iv >= lastY) continue;
      const uint32_t* r0 = source.pixels + static_cast<ptrdiff_t>(iv) * source.pitch;
      UprightRow(out, x0, x1, u, duPerX, r0, r0 + source.pitch, (static_cast<uint32_t>(v) >> 8) & 0xff, sx, lastX,
                 untinted ? 0xffffffffu : (ta << 24 | sr << 16 | sg << 8 | sb));
      continue;
    }
    for (int x = x0; x < x1; ++x, u += duPerX, v += dvPerX) {
      const int iu = u >> 16, iv = v >> 16;
      const uint32_t fu = (static_cast<uint32_t>(u) >> 8) & 0xff, fv = (static_cast<uint32_t>(v) >> 8) & 0xff;
      // Only where all four texels lie inside, as SDL's turning leaves the rim of a texture
      // (clear padding on every sprite) out.
      if (iu < sx || iu >= lastX || iv < sy || iv >= lastY) continue;
      const int u0 = iu, u1 = iu + 1, v0 = iv, v1 = iv + 1;
      const uint32_t* r0 = source.pixels + static_cast<ptrdiff_t>(v0) * source.pitch;
      const uint32_t* r1 = source.pixels + static_cast<ptrdiff_t>(v1) * source.pitch;
      uint32_t t00 = r0[u0], t01 = r0[u1], t10 = r1[u0], t11 = r1[u1];
      if (((t00 | t01 | t10 | t11) >> 24) == 0) continue;  // clear all round
      // Straight colour is filtered as it is, as SDL's own turning filters it: edges fade
      // through the dark of clear texels the same way in either.
      uint32_t p = Lerp(Lerp(t00, t01, fu), Lerp(t10, t11, fu), fv);
      Put(out[x], p, tint);
    }
  }
}

void AffineBlitter::Copy(const PixelSpan& target, int areaX, int areaY, int areaWidth, int areaHeight,
                         const PixelSpan& source, int left, int top, const TextureDraw& draw) {
  const uint32_t ta = Byte(draw.tint.a);
  if (ta == 0) return;
  const uint32_t sr = Byte(draw.tint.r), sg = Byte(draw.tint.g), sb = Byte(draw.tint.b);
  const bool untinted = ta == 255 && sr == 255 && sg == 255 && sb == 255;
  const bool additive = draw.blend == BlendMode::Additive;
  const Tint tint{ta, sr, sg, sb, untinted, additive};
  const int x0 = std::max(0, left), x1 = std::min(areaWidth, left + source.width);
  const int y0 = std::max(0, top), y1 = std::min(areaHeight, top + source.height);
  if (source.opaque && untinted && !additive) {
    // Every texel covers what lies beneath: the rows as they are.
    for (int y = y0; y < y1 && x0 < x1; ++y)
      std::copy_n(source.pixels + static_cast<ptrdiff_t>(y - top) * source.pitch + (x0 - left), x1 - x0,
                  target.pixels + static_cast<ptrdiff_t>(areaY + y) * target.pitch + areaX + x0);
    return;
  }
  for (int y = y0; y < y1; ++y) {
    const uint32_t* in = source.pixels + static_cast<ptrdiff_t>(y - top) * source.pitch - left;
    uint32_t* out = target.pixels + static_cast<ptrdiff_t>(areaY + y) * target.pitch + areaX;
    for (int x = x0; x < x1; ++x) {
      uint32_t p = in[x];
      if ((p >> 24) == 0) continue;
      Put(out[x], p, tint);
    }
  }
}

void AffineBlitter::Fill(const PixelSpan& target, int areaX, int areaY, int areaWidth, int areaHeight,
                         const TextureDraw& draw) {
  const uint32_t ta = Byte(draw.tint.a);
  if (ta == 0) return;
  const float left = draw.centre.x - draw.size.x * 0.5f, right = draw.centre.x + draw.size.x * 0.5f;
  const float top = draw.centre.y - draw.size.y * 0.5f, bottom = draw.centre.y + draw.size.y * 0.5f;
  const int x0 = std::max(0, static_cast<int>(std::floor(left))),
            x1 = std::min(areaWidth, static_cast<int>(std::ceil(right)));
  const int y0 = std::max(0, static_cast<int>(std::floor(top))),
            y1 = std::min(areaHeight, static_cast<int>(std::ceil(bottom)));
  if (x0 >= x1 || y0 >= y1) return;
  // How much of pixel i the span [from, to) covers, in 256ths.
  const auto cover = [](int i, float from, float to) {
    const float c = std::min(to, static_cast<float>(i + 1)) - std::max(from, static_cast<float>(i));
    return static_cast<uint32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 256.0f));
  };
  const uint32_t opaque = 0xff000000u | (Byte(draw.tint.r) << 16) | (Byte(draw.tint.g) << 8) | Byte(draw.tint.b);
  const bool additive = draw.blend == BlendMode::Additive;
  for (int y = y0; y < y1; ++y) {
    const uint32_t rowCover = cover(y, top, bottom);
    uint32_t* out = target.pixels + static_cast<ptrdiff_t>(areaY + y) * target.pitch + areaX;
    // The inside of the row shares one colour; only its two end pixels differ.
    const uint32_t inner = (ta * rowCover + 128) >> 8;
    const uint32_t innerColour = Scale(opaque, inner), innerKeep = 255 - inner;
    for (int x = x0; x < x1; ++x) {
      const bool edge = x == x0 || x == x1 - 1;
      const uint32_t a = edge ? (inner * cover(x, left, right) + 128) >> 8 : inner;
      if (a == 0) continue;
      const uint32_t colour = edge ? Scale(opaque, a) : innerColour;
      if (additive) {
        const uint32_t dst = out[x];
        const auto add = [&](int shift) {
          return std::min<uint32_t>(255, ((dst >> shift) & 0xff) + ((colour >> shift) & 0xff));
        };
        out[x] = (dst & 0xff000000) | (add(16) << 16) | (add(8) << 8) | add(0);
      } else {
        out[x] = colour + Scale(out[x], edge ? 255 - a : innerKeep);
      }
    }
  }
}

}  // namespace engine
