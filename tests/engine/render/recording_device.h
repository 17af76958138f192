#pragma once
#include <vector>

#include "engine/render/render_device.h"

namespace testing_support {

// A render device that keeps every draw of the last frame and counts the textures it made, so
// tests can see what the renderer asked for without pixels.
class RecordingDevice : public engine::RenderDevice {
 public:
  engine::TextureId CreateTexture(const engine::PixelImage& image) override;
  void DestroyTexture(engine::TextureId texture) override { ++destroyed; }
  int Width() const override { return 540; }
  int Height() const override { return 960; }
  void BeginFrame(engine::Color clear) override { draws.clear(); }
  void Draw(const engine::TextureDraw& draw) override { draws.push_back(draw); }
  void EndFrame() override {}
  engine::PixelImage RenderText(const std::string& utf8, const engine::TextStyle& style) override;

  std::vector<engine::TextureDraw> draws;
  int created = 0;
  int destroyed = 0;
};

}  // namespace testing_support
