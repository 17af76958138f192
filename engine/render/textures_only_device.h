#pragma once
#include "engine/render/render_device.h"

namespace engine {

// Makes textures on another device and drops every draw: what drawing a hidden screen through it
// leaves behind is the textures that screen will need, painted before it is shown.
class TexturesOnlyDevice : public RenderDevice {
 public:
  explicit TexturesOnlyDevice(RenderDevice& device) : device_(device) {}

  TextureId CreateTexture(const PixelImage& image) override { return device_.CreateTexture(image); }
  void DestroyTexture(TextureId texture) override { device_.DestroyTexture(texture); }
  int Width() const override { return device_.Width(); }
  int Height() const override { return device_.Height(); }
  void BeginFrame(Color) override {}
  void Draw(const TextureDraw&) override {}
  void EndFrame() override {}
  PixelImage RenderText(const std::string& utf8, const TextStyle& style) override {
    return device_.RenderText(utf8, style);
  }

 private:
  RenderDevice& device_;
};

}  // namespace engine
