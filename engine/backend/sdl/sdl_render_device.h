#pragma once
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/font_library.h"
#include "engine/backend/sdl/sdl_base_layer.h"
#include "engine/backend/sdl/stretched_copy_cache.h"
#include "engine/render/render_device.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Surface;

namespace engine {

// The render device over an SDL renderer: a window's or a software one drawing into memory.
// The game area is a rectangle of the renderer's output; outside it (the letterbox bars) is
// cleared to the bar colour.
//
// A frame's draws are collected and handed to SDL at its end, and only when they would look
// different from the frame last drawn: a board at rest then costs nothing to show, where painting
// it again would keep a core busy on machines that draw in software. Texture ids are never reused
// and a texture's pixels never change, so draw lists that look the same are the same picture.
// The draws that began the last frame unchanged are kept composed in one opaque layer, so a
// frame in which only the top of the picture moves copies its bottom in one go.
class SdlRenderDevice : public RenderDevice {
 public:
  explicit SdlRenderDevice(SDL_Renderer* renderer);
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  // The game area in output pixels.
  void SetArea(int x, int y, int width, int height);
  // Where a software renderer's frame lies in memory (its output surface): turned, scaled and
  // tinted draws are then blended into it by the device's own blitter instead of SDL's far
  // slower path for them. Null (the default, and for any other renderer) leaves all to SDL.
  void SetFrameSurface(SDL_Surface* surface);
  Color barColor = Color::FromRgb(0x1d2838);

  // Whether the last EndFrame drew anything; a window presents only then.
  bool FrameChanged() const { return changed_; }
  // The next frame is drawn even if it equals the last, e.g. after the window was uncovered.
  void Invalidate() { stale_ = true; }
  // Also forgets the composed layer, for when the renderer lost its textures' contents.
  void DiscardLayers();
  // Frames drawn, and how many of them composed the layer anew.
  long PaintCount() const { return paintCount_; }
  long LayerComposeCount() const { return base_.ComposeCount(); }
  size_t LayerDrawCount() const { return base_.DrawCount(); }
  // Draws in the frame last painted.
  size_t DrawCount() const { return shown_.size(); }
  // Pixels the frame last painted blended, each draw counted over the box it covers on the game
  // area (what a turned copy blends), the composed layer's copy not among them: over the area's
  // pixels, how many times each was painted over.
  double BlendedPixels() const { return blendedPixels_; }
  double Overdraw() const { return blendedPixels_ / std::max(1.0, static_cast<double>(width_) * height_); }
  // Pixels held in the textures made through this device (the layer's not counted), now and at
  // most, in bytes.
  size_t TextureBytes() const { return textureBytes_; }
  size_t PeakTextureBytes() const { return peakTextureBytes_; }
  // All the texture pixels ever made through this device, in bytes.
  size_t CreatedTextureBytes() const { return createdTextureBytes_; }

  TextureId CreateTexture(const PixelImage& image) override;
  void DestroyTexture(TextureId texture) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  TextureId ComposeTexture(const std::vector<TextureDraw>& draws, int x, int y, int width, int height) override;
  void BeginFrame(Color clear) override;
  void Draw(const TextureDraw& draw) override;
  void EndFrame() override;
  PixelImage RenderText(const std::string& utf8, const TextStyle& style) override;

 private:
  void Paint();
  // Brings the layer up to date and answers how many of the frame's draws it shows.
  size_t PrepareLayer();
  void PaintOne(const TextureDraw& draw);
  void PaintFill(const TextureDraw& draw);
  // The area of the draw's box on the game area, in pixels.
  double CoveredPixels(const TextureDraw& draw) const;
  // One draw alone on clear pixels, the given part of the game area read back.
  PixelImage PaintAlone(const TextureDraw& draw, const SDL_Rect& part);
  void DropScratch();

  SDL_Renderer* renderer_;
  int x_ = 0, y_ = 0, width_ = 1, height_ = 1;
  struct Texture {
    SDL_Texture* texture;
    size_t bytes;
    // A software renderer's own copy of the pixels, for the blitter; null elsewhere.
    const uint32_t* pixels = nullptr;
    int pitch = 0, width = 0, height = 0;
    bool opaque = false;  // every texel (the sky's part)
  };
  // Draws a turned, scaled or tinted draw with the blitter; false when it cannot.
  bool BlitOnFrame(const TextureDraw& draw);
  // Whether the blitter draws `draw` as SDL would: fills, upright draws and turns other than
  // quarter turns of whole textures, of textures whose pixels can be read.
  bool CanBlit(const TextureDraw& draw) const;
  // Blends `draw` into pixels in memory whose game area starts at (areaX, areaY); false when
  // the blitter cannot draw it.
  bool BlitInto(const PixelSpan& target, int areaX, int areaY, int areaWidth, int areaHeight, const TextureDraw& draw);
  PixelImage BlitAlone(const TextureDraw& draw, const SDL_Rect& part);
  std::unordered_map<TextureId, Texture> textures_;
  size_t textureBytes_ = 0, peakTextureBytes_ = 0, createdTextureBytes_ = 0;
  TextureId lastId_ = 0;
  Color pendingClear_, shownClear_;
  std::vector<TextureDraw> pending_, shown_;
  bool stale_ = true;
  bool changed_ = false;
  long paintCount_ = 0;
  double blendedPixels_ = 0;
  SdlBaseLayer base_;
  int growingFrames_ = 0;           // painted frames in a row with more steady draws than the layer holds
  SDL_Texture* scratch_ = nullptr;  // the game area's size, for composing pictures
  bool software_ = false;           // the renderer draws in memory: its textures can be read
  SDL_Surface* frameSurface_ = nullptr;
  StretchedCopyCache stretched_;  // turned draws' textures at their drawn size, for the blitter
  FontLibrary fonts_;
};

}  // namespace engine
