#pragma once
#include "engine/render/render_device.h"

namespace engine {

// Draws nothing and keeps nothing: for runs that need the renderer's bookkeeping but no pixels.
// Text measures roughly like a sans-serif font so that layout code sees plausible sizes.
class NullRenderDevice : public RenderDevice {
 public:
  NullRenderDevice(int width, int height) : width_(width), height_(height) {}

  TextureId CreateTexture(const PixelImage& image) override { return ++lastTexture_; }
  void DestroyTexture(TextureId texture) override {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void BeginFrame(Color clear) override {}
  void Draw(const TextureDraw& draw) override {}
  void EndFrame() override {}
  PixelImage RenderText(const std::string& utf8, const TextStyle& style) override;

 private:
  int width_, height_;
  TextureId lastTexture_ = 0;
};

}  // namespace engine
