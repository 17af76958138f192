#pragma once
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/font_library.h"
#include "engine/render/render_device.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The render device over an SDL renderer: a window's or a software one drawing into memory.
// The game area is a rectangle of the renderer's output; outside it (the letterbox bars) is
// cleared to the bar colour.
//
// A frame's draws are collected and handed to SDL at its end, and only when they differ from the
// frame last drawn: a board at rest then costs nothing to show, where painting it again would
// keep a core busy on machines that draw in software. Texture ids are never reused and a
// texture's pixels never change, so equal draw lists are equal pictures.
class SdlRenderDevice : public RenderDevice {
 public:
  explicit SdlRenderDevice(SDL_Renderer* renderer);
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  // The game area in output pixels.
  void SetArea(int x, int y, int width, int height);
  Color barColor = Color::FromRgb(0x1d2838);

  // Whether the last EndFrame drew anything; a window presents only then.
  bool FrameChanged() const { return changed_; }
  // The next frame is drawn even if it equals the last, e.g. after the window was uncovered.
  void Invalidate() { stale_ = true; }

  TextureId CreateTexture(const PixelImage& image) override;
  void DestroyTexture(TextureId texture) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void BeginFrame(Color clear) override;
  void Draw(const TextureDraw& draw) override;
  void EndFrame() override;
  PixelImage RenderText(const std::string& utf8, const TextStyle& style) override;

 private:
  void Paint();
  void PaintOne(const TextureDraw& draw);

  SDL_Renderer* renderer_;
  int x_ = 0, y_ = 0, width_ = 1, height_ = 1;
  std::unordered_map<TextureId, SDL_Texture*> textures_;
  TextureId lastId_ = 0;
  Color pendingClear_, shownClear_;
  std::vector<TextureDraw> pending_, shown_;
  bool stale_ = true;
  bool changed_ = false;
  FontLibrary fonts_;
};

}  // namespace engine
