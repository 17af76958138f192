#include "engine/backend/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/renderer_choice.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"

namespace engine {
namespace {
constexpr float kReferenceAspect = 1080.0f / 1920.0f;  // width over height
}  // namespace

SdlWindow::SdlWindow(const std::string& title, int width, int height, bool fullScreen, const std::optional<Fit>& fit) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  const bool fitting = fit.has_value();
  // A window to fit opens hidden, so it is first seen where it belongs.
  if (fitting)
    flags |= SDL_WINDOW_HIDDEN;
  else if (fullScreen)
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    Log::Error(std::string("Could not open a window: ") + SDL_GetError());
    return;
  }
  windowedArea_ = CurrentArea();
  if (fitting) {
    Place(width, height, fit->remembered, WindowPlacement::kAssumedFrame);
    SDL_ShowWindow(window_);
    // The window manager frames it some time after it is shown (FitToFrame).
    pendingFit_ = PendingFit{width, height, fit->remembered};
    FitToFrame();
    windowedArea_ = CurrentArea();
    if (fullScreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  renderer_ = RendererChoice::Create(window_, RendererChoice::FromEnvironment());
  if (!renderer_) return;
  device_ = std::make_unique<SdlRenderDevice>(renderer_);
  Relayout();
}

SdlWindow::~SdlWindow() {
  // Teardown reverses construction: the device was built on the renderer, and the renderer on the
  // window.
  device_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::SetIcon(const PixelImage& icon) {
  if (!window_ || icon.Empty()) return;
  // SDL's ARGB8888 is the 32-bit value 0xAARRGGBB, the PixelImage's own layout; SDL copies it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.pixels.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Warning(std::string("Could not make the window's icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void SdlWindow::Place(int wantW, int wantH, const std::optional<WindowRect>& remembered, const WindowFrame& frame) {
  SDL_Rect usable;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;  // no display to fit: as created
  const WindowRect area =
      WindowPlacement::First({usable.x, usable.y, usable.w, usable.h}, frame, wantW, wantH, remembered);
  SDL_SetWindowSize(window_, area.w, area.h);
  SDL_SetWindowPosition(window_, area.x, area.y);
}

void SdlWindow::FitToFrame() {
  if (!pendingFit_ || IsFullScreen()) return;
  WindowFrame frame;
  if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return;
  if (frame == WindowFrame{}) return;  // not framed yet, or never: the assumed frame stays
  const PendingFit fit = *pendingFit_;
  pendingFit_.reset();
  if (frame != WindowPlacement::kAssumedFrame) Place(fit.wantW, fit.wantH, fit.remembered, frame);
  windowedArea_ = CurrentArea();
}

bool SdlWindow::IsFullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

WindowRect SdlWindow::CurrentArea() const {
  WindowRect area;
  SDL_GetWindowPosition(window_, &area.x, &area.y);
  SDL_GetWindowSize(window_, &area.w, &area.h);
  return area;
}

WindowRect SdlWindow::WindowedArea() const { return window_ && !IsFullScreen() ? CurrentArea() : windowedArea_; }

void SdlWindow::ToggleFullScreen() {
  const bool full = IsFullScreen();
  if (!full) windowedArea_ = CurrentArea();
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Relayout();
}

void SdlWindow::Relayout() {
  int outW = 1, outH = 1, winW = 1, winH = 1;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  SDL_GetWindowSize(window_, &winW, &winH);
  pixelsPerPoint_ = static_cast<float>(outW) / static_cast<float>(std::max(1, winW));
  areaW_ = std::min(outW, static_cast<int>(std::lround(outH * kReferenceAspect)));
  areaH_ = std::min(outH, static_cast<int>(std::lround(areaW_ / kReferenceAspect)));
  areaX_ = (outW - areaW_) / 2;
  areaY_ = (outH - areaH_) / 2;
  device_->SetArea(areaX_, areaY_, areaW_, areaH_);
  Screen::SetResolution(areaW_, areaH_, (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0) Screen::SetNativeSize(mode.w, mode.h);
}

// An unchanged frame was not drawn; the one on screen already shows it.
void SdlWindow::Present() {
  if (device_->FrameChanged()) SDL_RenderPresent(renderer_);
}

Vec2 SdlWindow::WindowToScreen(float x, float y) const {
  // The game may run at a resolution other than the area's pixels; its screen is scaled to fit.
  const float k = static_cast<float>(Screen::Height()) / static_cast<float>(areaH_);
  const float px = x * pixelsPerPoint_ - areaX_;
  const float py = y * pixelsPerPoint_ - areaY_;
  // Window y grows downwards and screen y upwards, hence the flip. Points in the bars give values
  // outside the screen's range.
  return {px * k, (static_cast<float>(areaH_) - py) * k};
}

Vec2 SdlWindow::NormalizedToScreen(float x, float y) const {
  int winW = 1, winH = 1;
  SDL_GetWindowSize(window_, &winW, &winH);
  return WindowToScreen(x * winW, y * winH);
}

}  // namespace engine
