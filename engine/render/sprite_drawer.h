#pragma once
#include <vector>

#include "engine/core/math_types.h"
#include "engine/render/material.h"
#include "engine/render/posed_sprite_cache.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_placement.h"
#include "engine/render/texture_cache.h"

namespace engine {

// Turns sprites placed in a space (the camera's world, or a canvas) into textured quads on the
// device: the soft shadow first, then the sprite, then the material's extra passes.
class SpriteDrawer {
 public:
  SpriteDrawer(RenderDevice& device, TextureCache& cache, PosedSpriteCache* posed = nullptr)
      : device_(device), cache_(cache), posed_(posed) {}

  // Maps space units to device pixels: device = origin + (x, -y) × pixelsPerUnit.
  void SetSpace(Vec2 originPixels, float pixelsPerUnit);
  // Multiplies the alpha of everything drawn (a canvas group fading a dialog).
  void SetAlpha(float alpha) { alpha_ = alpha; }
  float Alpha() const { return alpha_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  Vec2 ToDevice(Vec2 p) const;

  void DrawSprite(const Sprite& sprite, const SpritePlacement& placement, Color tint, const Material& material);
  // Draws the left (or right) `fill` share (0..1) of the sprite, as a filled image shows progress.
  void DrawFilledSprite(const Sprite& sprite, const SpritePlacement& placement, Color tint, float fill,
                        bool fromRight = false);
  // A texture drawn as it is (text), centred at `centre` in space units, `scale` device pixels
  // per texture pixel.
  void DrawTexture(TextureId texture, Vec2 texturePixels, Vec2 centre, float scale, float angleDegrees, Color tint);

  RenderDevice& Device() { return device_; }

 private:
  struct Quad {
    Vec2 centre;      // device pixels
    Vec2 size;        // device pixels, after tilt, signs dropped
    float angle = 0;  // clockwise
    bool flipX = false, flipY = false;
    float lift = 0;  // 0..1, how far the tilt raised the sprite off the board
  };

  Quad ToQuad(const SpritePlacement& placement) const;
  struct PaintSize {
    Vec2 pixels;           // the device pixels the sprite's texture is painted at
    bool laidOut = false;  // one of the few sizes that stand for a widget's layout size
  };
  PaintSize PaintSizeOf(const Sprite& sprite, const SpritePlacement& placement) const;
  CachedTexture Texture(const Sprite& sprite, const PaintSize& size, SpriteVariant variant);
  // A bolt tilted about x shows its shank, sticking out of the board below (or above) the head.
  void DrawBoltShank(const Sprite& bolt, const SpritePlacement& placement, Color tint);
  // Draws the part of an upright sprite that the view shows; false when all of it is in view.
  bool DrawVisiblePart(const Sprite& sprite, const Quad& quad, const PaintSize& paintSize, Color tint);
  // A plain upright rectangle needs no texture.
  void DrawFill(const Quad& quad, Color tint);
  void DrawShadow(const Sprite& sprite, const Quad& quad, const PaintSize& paintSize, Color tint);
  TextureDraw ShadowDraw(const Sprite& sprite, const Quad& quad, const PaintSize& paintSize, Color tint);
  // Draws a sprite and its shadow from one picture at rest; false when there is none yet.
  bool DrawPosed(const TextureDraw& shadow, const CachedTexture& body, const Quad& quad, Color tint);
  void DrawHighlight(const Sprite& sprite, const Quad& quad, const CachedTexture& body, const Material& material,
                     const PaintSize& paintSize, Color tint, bool behind);
  void Emit(const CachedTexture& texture, const Quad& quad, Color tint, BlendMode blend, float grow = 1.0f);
  static TextureDraw DrawOf(const CachedTexture& texture, const Quad& quad, Color tint, BlendMode blend,
                            float grow = 1.0f);
  static Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

  RenderDevice& device_;
  TextureCache& cache_;
  PosedSpriteCache* posed_;
  std::vector<TextureDraw> pose_;  // kept for its storage
  Vec2 origin_;
  float pixelsPerUnit_ = 1;
  float alpha_ = 1;
};

}  // namespace engine
