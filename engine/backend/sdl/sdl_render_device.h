#pragma once
#include <unordered_map>

#include "engine/backend/sdl/font_library.h"
#include "engine/render/render_device.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The render device over an SDL renderer: a window's or a software one drawing into memory.
// The game area is a rectangle of the renderer's output; outside it (the letterbox bars) is
// cleared to the bar colour.
class SdlRenderDevice : public RenderDevice {
 public:
  explicit SdlRenderDevice(SDL_Renderer* renderer);
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  // The game area in output pixels.
  void SetArea(int x, int y, int width, int height);
  Color barColor = Color::FromRgb(0x1d2838);

  TextureId CreateTexture(const PixelImage& image) override;
  void DestroyTexture(TextureId texture) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void BeginFrame(Color clear) override;
  void Draw(const TextureDraw& draw) override;
  void EndFrame() override;
  PixelImage RenderText(const std::string& utf8, const TextStyle& style) override;

 private:
  SDL_Renderer* renderer_;
  int x_ = 0, y_ = 0, width_ = 1, height_ = 1;
  std::unordered_map<TextureId, SDL_Texture*> textures_;
  TextureId lastId_ = 0;
  FontLibrary fonts_;
};

}  // namespace engine
