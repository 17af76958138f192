#include "engine/core/screen.h"

#include <algorithm>

#include "engine/core/engine_state.h"

namespace engine {
namespace {
struct ScreenState {
  int width = 1080, height = 1920;
  int nativeWidth = 1080, nativeHeight = 1920;
  bool fullScreen = false;
};
ScreenState& S() { return EngineState::Current<ScreenState>(); }
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
bool Screen::FullScreen() { return S().fullScreen; }
void Screen::SetResolution(int width, int height, bool fullScreen) {
  // Sizes are held at 1 or more, so (0, -5) becomes 1 by 1 and an aspect ratio never divides by
  // zero.
  S().width = std::max(1, width);
  S().height = std::max(1, height);
  S().fullScreen = fullScreen;
}
int Screen::NativeWidth() { return S().nativeWidth; }
int Screen::NativeHeight() { return S().nativeHeight; }
void Screen::SetNativeSize(int width, int height) {
  S().nativeWidth = std::max(1, width);
  S().nativeHeight = std::max(1, height);
}

}  // namespace engine
