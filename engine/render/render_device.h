#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/render/pixel_image.h"

namespace engine {

using TextureId = uint32_t;  // 0 is no texture

enum class BlendMode { Alpha, Additive };

// One textured quad. Coordinates are pixels of the game area, origin top-left, y down.
struct TextureDraw {
  TextureId texture = 0;
  Vec2 centre;
  Vec2 size;               // may differ from the texture's pixel size: it is scaled
  float angleDegrees = 0;  // clockwise on screen, about the centre
  Color tint;              // multiplies the texture's colour and alpha
  bool flipX = false;
  bool flipY = false;
  BlendMode blend = BlendMode::Alpha;
  // The part of the texture to draw, in its pixels; a zero size means all of it.
  float sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
  // No texture: an upright rectangle of the tint's colour over the box, its edges covering the
  // pixels they cross in part. A plain shape costs no picture, and a full-screen veil no 8 MB one.
  bool fill = false;

  bool operator==(const TextureDraw&) const = default;
};

struct TextStyle {
  int pixelSize = 32;
  bool bold = false;
  int outline = 0;  // pixels: the letters' outline alone, grown by this much on every side
};

// What the renderer draws with. The window and the offscreen image implement it with SDL's
// renderer; tests use a null or a recording one. Every call happens on the main thread.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  virtual TextureId CreateTexture(const PixelImage& image) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;

  // The game area's size in pixels; the frame is drawn in these coordinates.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // A new texture holding the part (x, y, width, height) of the game area with the draws (back to
  // front) as this device would blend them there onto anything: a picture to copy in one go
  // later. 0 where the device cannot make one.
  virtual TextureId ComposeTexture(const std::vector<TextureDraw>& draws, int x, int y, int width, int height) {
    (void)draws, (void)x, (void)y, (void)width, (void)height;
    return 0;
  }

  virtual void BeginFrame(Color clear) = 0;
  virtual void Draw(const TextureDraw& draw) = 0;
  virtual void EndFrame() = 0;

  // White text on transparent pixels, one line; tinted when drawn.
  virtual PixelImage RenderText(const std::string& utf8, const TextStyle& style) = 0;
};

}  // namespace engine
