#pragma once
#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_render_device.h"
#include "engine/core/math_types.h"
#include "engine/render/pixel_image.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

// The desktop window: portrait, resizable, high-DPI aware, F11 for full screen. The game area
// is the largest rectangle of the reference aspect (1080 × 1920) centred in it, with bars
// around; the engine's Screen is set to that area's size in real pixels whenever the window
// changes size. A resolution the game sets in between is drawn scaled to the area.
class SdlWindow {
 public:
  SdlWindow(const std::string& title, int width, int height, bool fullScreen);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool IsOpen() const { return renderer_ != nullptr; }
  RenderDevice& Device() { return *device_; }
  // The picture the window manager shows for the window (its title bar, the task switcher).
  void SetIcon(const PixelImage& icon);
  void ToggleFullScreen();
  // Re-fits the game area after the window changed size.
  void Relayout();
  void Present();
  // Draws the next frame even if nothing changed, for when the window was uncovered.
  void Repaint() { device_->Invalidate(); }
  // The renderer lost its target textures (a GPU device reset): the composed layers are gone.
  void RenderTargetsLost() { device_->DiscardLayers(); }

  // Window coordinates (points, as SDL events give them) to screen pixels of the game area,
  // origin bottom-left, at the game's current resolution; a touch's normalised window position
  // likewise.
  Vec2 WindowToScreen(float x, float y) const;
  Vec2 NormalizedToScreen(float x, float y) const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderDevice> device_;
  int areaX_ = 0, areaY_ = 0, areaW_ = 1, areaH_ = 1;
  float pixelsPerPoint_ = 1;
};

}  // namespace engine
