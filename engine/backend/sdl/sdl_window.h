#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/sdl_render_device.h"
#include "engine/backend/sdl/window_placement.h"
#include "engine/core/math_types.h"
#include "engine/render/pixel_image.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

// The desktop window: portrait, resizable, high-DPI aware, F11 for full screen. Asked to fit, it
// opens fitted into the display's usable area, or where it was when the game last closed
// (WindowPlacement); otherwise at exactly the size given. The game area
// is the largest rectangle of the reference aspect (1080 × 1920) centred in it, with bars
// around; the engine's Screen is set to that area's size in real pixels whenever the window
// changes size. A resolution the game sets in between is drawn scaled to the area.
class SdlWindow {
 public:
  struct Fit {
    std::optional<WindowRect> remembered;
  };
  SdlWindow(const std::string& title, int width, int height, bool fullScreen,
            const std::optional<Fit>& fit = std::nullopt);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool IsOpen() const { return renderer_ != nullptr; }
  RenderDevice& Device() { return *device_; }
  // The picture the window manager shows for the window (its title bar, the task switcher).
  void SetIcon(const PixelImage& icon);
  void ToggleFullScreen();
  // Once the window manager has put its frame around the new window, fits the window again with
  // that frame; the runner calls it on window events. Does nothing after the first fit.
  void FitToFrame();
  // The window's area (inside its frame) the last time it was not full screen, to open there next.
  WindowRect WindowedArea() const;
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
  // Fits the window's area into its display's usable area, given the frame around it.
  void Place(int wantW, int wantH, const std::optional<WindowRect>& remembered, const WindowFrame& frame);
  bool IsFullScreen() const;
  WindowRect CurrentArea() const;

  struct PendingFit {
    int wantW = 0, wantH = 0;
    std::optional<WindowRect> remembered;
  };

  SDL_Window* window_ = nullptr;
  WindowRect windowedArea_;
  std::optional<PendingFit> pendingFit_;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderDevice> device_;
  int areaX_ = 0, areaY_ = 0, areaW_ = 1, areaH_ = 1;
  float pixelsPerPoint_ = 1;
};

}  // namespace engine
