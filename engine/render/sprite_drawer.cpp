#include "engine/render/sprite_drawer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/render/paint_scale.h"
#include "engine/render/sprite_style.h"

namespace engine {
namespace {

// With y pointing down, a positive angle turns clockwise on screen: (10, 0) by 90 degrees becomes
// (0, 10), straight below.
Vec2 Rotate(Vec2 v, float clockwiseDegrees) {
  const float r = clockwiseDegrees * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// At least 1, so a thin sprite still asks for a texture with some pixels.
int Pixels(float v) { return std::max(1, static_cast<int>(std::lround(v))); }

// The part of a sprite painted for the view starts and ends on multiples of this many pixels.
constexpr int kPartGrid = 64;
// A sprite whose shorter side has this many pixels or more has its shadow painted at half size.
constexpr float kHalfShadowFrom = 256.0f;

}  // namespace

void SpriteDrawer::SetSpace(Vec2 originPixels, float pixelsPerUnit) {
  origin_ = originPixels;
  pixelsPerUnit_ = pixelsPerUnit;
}

Vec2 SpriteDrawer::ToDevice(Vec2 p) const {
  return {origin_.x + p.x * pixelsPerUnit_, origin_.y - p.y * pixelsPerUnit_};
}

SpriteDrawer::Quad SpriteDrawer::ToQuad(const SpritePlacement& placement) const {
  Quad q;
  const float tiltX = placement.tiltDegrees.x * kDegToRad;
  const float tiltY = placement.tiltDegrees.y * kDegToRad;
  q.centre = ToDevice(placement.centre);
  // Tilt shows as foreshortening: 60 degrees about y halves the width. The sign of the size is
  // dropped here and kept as a flip below.
  q.size = {std::fabs(placement.size.x * std::cos(tiltY)) * pixelsPerUnit_,
            std::fabs(placement.size.y * std::cos(tiltX)) * pixelsPerUnit_};
  // Placements turn counter-clockwise, device draws clockwise.
  q.angle = -placement.angleDegrees;
  q.flipX = placement.size.x < 0;
  q.flipY = placement.size.y < 0;
  q.lift = std::min(1.0f, std::fabs(std::sin(tiltX)) + std::fabs(std::sin(tiltY)));
  return q;
}

SpriteDrawer::PaintSize SpriteDrawer::PaintSizeOf(const Sprite& sprite, const SpritePlacement& placement) const {
  // Paint at the untilted size: a tilting bolt reuses its texture, squeezed.
  const Vec2 placed{std::fabs(placement.size.x), std::fabs(placement.size.y)};
  if (placement.paintAtSpriteSize) return {Vec2{std::fabs(sprite.size.x), std::fabs(sprite.size.y)} * pixelsPerUnit_};
  const Vec2 layout{std::fabs(placement.layoutSize.x), std::fabs(placement.layoutSize.y)};
  if (layout.x <= 0.0f || layout.y <= 0.0f) return {placed * pixelsPerUnit_};
  const float share = PaintScale::For(std::max(placed.x / layout.x, placed.y / layout.y));
  if (share <= 0.0f) return {placed * pixelsPerUnit_};
  return {layout * (share * pixelsPerUnit_), true};
}

CachedTexture SpriteDrawer::Texture(const Sprite& sprite, const PaintSize& size, SpriteVariant variant) {
  const int w = Pixels(size.pixels.x), h = Pixels(size.pixels.y);
  return size.laidOut ? cache_.GetSteady(sprite, w, h, variant) : cache_.Get(sprite, w, h, variant);
}

void SpriteDrawer::Emit(const CachedTexture& texture, const Quad& quad, Color tint, BlendMode blend, float grow) {
  device_.Draw(DrawOf(texture, quad, tint, blend, grow));
}

TextureDraw SpriteDrawer::DrawOf(const CachedTexture& texture, const Quad& quad, Color tint, BlendMode blend,
                                 float grow) {
  // Padding around the sprite's own pixels scales with it.
  const float kx = quad.size.x / static_cast<float>(texture.width);
  // The texture's width and height leave out its padding. A texture 100 wide with padding 10,
  // drawn 50 wide, has a factor of 0.5 and gets a quad of 50 + 10 = 60.
  const float ky = quad.size.y / static_cast<float>(texture.height);
  TextureDraw d;
  d.texture = texture.id;
  d.centre = quad.centre;
  d.size = {(quad.size.x + 2.0f * texture.padding * kx) * grow, (quad.size.y + 2.0f * texture.padding * ky) * grow};
  d.angleDegrees = quad.angle;
  d.tint = tint;
  d.flipX = quad.flipX;
  d.flipY = quad.flipY;
  d.blend = blend;
  return d;
}

void SpriteDrawer::DrawSprite(const Sprite& sprite, const SpritePlacement& placement, Color tint,
                              const Material& material) {
  const Quad quad = ToQuad(placement);
  if (quad.size.x < 0.5f || quad.size.y < 0.5f || tint.a * alpha_ <= 0.0f) return;
  const PaintSize paintSize = PaintSizeOf(sprite, placement);
  if (sprite.kind == SpriteKind::Bolt && quad.lift > 0.05f) DrawBoltShank(sprite, placement, tint);
  const bool highlight = material.Kind() == MaterialKind::Highlight;
  const bool upright = quad.angle == 0.0f && quad.lift == 0.0f && !quad.flipX && !quad.flipY;
  if (SpriteStyle::For(sprite.kind).cropToView && upright && !highlight &&
      DrawVisiblePart(sprite, quad, paintSize, tint))
    return;
  if (sprite.kind == SpriteKind::Rect && upright && !highlight) return DrawFill(quad, tint);
  const CachedTexture body = Texture(sprite, paintSize, SpriteVariant::Body);
  // The shadow's texture is asked for once a frame: the cache counts the frames a size holds.
  const std::optional<TextureDraw> shadow = SpriteStyle::For(sprite.kind).castsShadow
                                                ? std::optional(ShadowDraw(sprite, quad, paintSize, tint))
                                                : std::nullopt;
  if (!highlight && shadow && DrawPosed(*shadow, body, quad, tint)) return;
  if (highlight) DrawHighlight(sprite, quad, body, material, paintSize, tint, true);
  if (shadow) device_.Draw(*shadow);
  Emit(body, quad, WithAlpha(tint, tint.a * alpha_), BlendMode::Alpha);
  if (highlight) DrawHighlight(sprite, quad, body, material, paintSize, tint, false);
}

bool SpriteDrawer::DrawVisiblePart(const Sprite& sprite, const Quad& quad, const PaintSize& paintSize, Color tint) {
  const int w = Pixels(paintSize.pixels.x), h = Pixels(paintSize.pixels.y);
  const Vec2 perPixel{static_cast<float>(w) / quad.size.x, static_cast<float>(h) / quad.size.y};  // texture pixels
  const Vec2 topLeft = quad.centre - quad.size * 0.5f;
  // Out to a grid, so that the view moving by a few pixels keeps the same part.
  const auto span = [](float from, float to, int whole) {
    const int low = std::clamp(static_cast<int>(std::floor(from / kPartGrid)) * kPartGrid, 0, whole);
    const int high = std::clamp(static_cast<int>(std::ceil(to / kPartGrid)) * kPartGrid, 0, whole);
    return std::pair<int, int>{low, high};
  };
  const auto [x0, x1] = span(-topLeft.x * perPixel.x, (device_.Width() - topLeft.x) * perPixel.x, w);
  const auto [y0, y1] = span(-topLeft.y * perPixel.y, (device_.Height() - topLeft.y) * perPixel.y, h);
  if (x1 <= x0 || y1 <= y0) return true;  // none of it in view
  if (x0 == 0 && y0 == 0 && x1 == w && y1 == h) return false;
  const PaintWindow window{x0, y0, x1 - x0, y1 - y0};
  const CachedTexture part = cache_.Get(sprite, w, h, SpriteVariant::Body, window);
  TextureDraw d;
  d.texture = part.id;
  d.centre = topLeft + Vec2{0.5f * (x0 + x1) / perPixel.x, 0.5f * (y0 + y1) / perPixel.y};
  d.size = {(window.width + 2.0f * part.padding) / perPixel.x, (window.height + 2.0f * part.padding) / perPixel.y};
  d.tint = WithAlpha(tint, tint.a * alpha_);
  d.blend = BlendMode::Alpha;
  device_.Draw(d);
  return true;
}

void SpriteDrawer::DrawFill(const Quad& quad, Color tint) {
  TextureDraw d;
  d.fill = true;
  d.centre = quad.centre;
  d.size = quad.size;
  d.tint = WithAlpha(tint, tint.a * alpha_);
  device_.Draw(d);
}

void SpriteDrawer::DrawBoltShank(const Sprite& bolt, const SpritePlacement& placement, Color tint) {
  // Rotating the bolt about x swings its far end (+z, into the board) towards -y by sin(tilt).
  const float reach = -std::sin(placement.tiltDegrees.x * kDegToRad);
  const float length = std::fabs(bolt.size.y) * 1.7f;
  const float shown = length * std::fabs(reach);
  Sprite shank{SpriteKind::BoltShank, {std::fabs(bolt.size.x) * 0.42f, length}};
  SpritePlacement p;
  // A negative height mirrors the shank when it swings the other way, so the same end stays next
  // to the head.
  p.size = {shank.size.x * (placement.size.x < 0 ? -1.0f : 1.0f), shown * (reach > 0 ? -1.0f : 1.0f)};
  const float r = placement.angleDegrees * kDegToRad;
  const Vec2 along{std::sin(r), -std::cos(r)};  // the bolt's own -y, turned with it
  const float sign = reach < 0 ? 1.0f : -1.0f;
  p.centre = placement.centre + along * (sign * shown * 0.5f);
  p.angleDegrees = placement.angleDegrees;
  // The shank is not a Bolt, so this call does not recurse further.
  DrawSprite(shank, p, tint, *Material::DefaultSprite());
}

void SpriteDrawer::DrawShadow(const Sprite& sprite, const Quad& quad, const PaintSize& paintSize, Color tint) {
  device_.Draw(ShadowDraw(sprite, quad, paintSize, tint));
}

TextureDraw SpriteDrawer::ShadowDraw(const Sprite& sprite, const Quad& quad, const PaintSize& paintSize, Color tint) {
  const SpriteStyle& style = SpriteStyle::For(sprite.kind);
  // A large sprite's shadow is a wide blur: painted at half the size and stretched, it looks
  // the same for a quarter of the painting and of the memory (a dialog's took 25 ms and 9 MB).
  PaintSize shadowSize = paintSize;
  if (std::min(paintSize.pixels.x, paintSize.pixels.y) >= kHalfShadowFrom) shadowSize.pixels = paintSize.pixels * 0.5f;
  const CachedTexture shadow = Texture(sprite, shadowSize, SpriteVariant::Shadow);
  // A lifted sprite throws its shadow further and fainter.
  const float offset = style.shadowOffset * std::min(quad.size.x, quad.size.y) * (1.0f + 2.5f * quad.lift);
  Quad shadowQuad = quad;
  shadowQuad.centre = quad.centre + Vec2{offset * 0.6f, offset};
  const float alpha = style.shadowAlpha * tint.a * alpha_ * (1.0f - 0.35f * quad.lift);
  return DrawOf(shadow, shadowQuad, Color{0.10f, 0.06f, 0.12f, alpha}, BlendMode::Alpha);
}

bool SpriteDrawer::DrawPosed(const TextureDraw& shadow, const CachedTexture& body, const Quad& quad, Color tint) {
  if (!posed_) return false;
  pose_.clear();
  pose_.push_back(shadow);
  pose_.push_back(DrawOf(body, quad, WithAlpha(tint, tint.a * alpha_), BlendMode::Alpha));
  const std::optional<TextureDraw> draw = posed_->Get(pose_);
  if (!draw) return false;
  device_.Draw(*draw);
  return true;
}

void SpriteDrawer::DrawHighlight(const Sprite& sprite, const Quad& quad, const CachedTexture& body,
                                 const Material& material, const PaintSize& paintSize, Color tint, bool behind) {
  const float pulse = material.Pulse();
  const float a = tint.a * alpha_;
  if (behind) {
    // A warm halo that breathes around the outline.
    const CachedTexture halo = Texture(sprite, paintSize, SpriteVariant::Shadow);
    const float grow = 1.0f + (0.05f + 0.05f * pulse) * std::max(quad.size.x, quad.size.y) /
                                  std::max(1.0f, std::min(quad.size.x, quad.size.y)) * 0.25f;
    Emit(halo, quad, WithAlpha(material.glowColor, (0.55f + 0.45f * pulse) * a), BlendMode::Alpha, grow);
    return;
  }
  Emit(body, quad, WithAlpha(material.glowColor, (0.08f + 0.22f * pulse) * a), BlendMode::Additive);
}

void SpriteDrawer::DrawFilledSprite(const Sprite& sprite, const SpritePlacement& placement, Color tint, float fill,
                                    bool fromRight) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  const Quad quad = ToQuad(placement);
  if (fill <= 0.0f || quad.size.x < 0.5f || quad.size.y < 0.5f) return;
  const PaintSize paintSize = PaintSizeOf(sprite, placement);
  const CachedTexture body = Texture(sprite, paintSize, SpriteVariant::Body);
  if (SpriteStyle::For(sprite.kind).castsShadow) DrawShadow(sprite, quad, paintSize, tint);
  TextureDraw d;
  d.texture = body.id;
  d.sourceX = body.padding + (fromRight ? (1.0f - fill) * body.width : 0.0f);
  d.sourceY = static_cast<float>(body.padding);
  d.sourceWidth = fill * body.width;
  d.sourceHeight = static_cast<float>(body.height);
  const float shift = (fill - 1.0f) * 0.5f * quad.size.x * (fromRight ? -1.0f : 1.0f);
  d.centre = quad.centre + Rotate({shift, 0}, quad.angle);
  d.size = {fill * quad.size.x, quad.size.y};
  d.angleDegrees = quad.angle;
  d.tint = WithAlpha(tint, tint.a * alpha_);
  device_.Draw(d);
}

void SpriteDrawer::DrawTexture(TextureId texture, Vec2 texturePixels, Vec2 centre, float scale, float angleDegrees,
                               Color tint) {
  TextureDraw d;
  d.texture = texture;
  d.centre = ToDevice(centre);
  // The scale is in device pixels per texture pixel; unlike the centre, the size does not pass
  // through pixelsPerUnit_.
  d.size = texturePixels * scale;
  d.angleDegrees = -angleDegrees;
  d.tint = WithAlpha(tint, tint.a * alpha_);
  device_.Draw(d);
}

}  // namespace engine
