#include "engine/backend/sdl/window_placement.h"

#include <algorithm>
#include <cmath>

#include "engine/store/prefs.h"

namespace engine {
namespace {

constexpr const char* kKeys[] = {"Window.X", "Window.Y", "Window.Width", "Window.Height"};

// `area` moved the least that puts its frame inside `room` (the usable area); its top-left
// first, so a frame wider than the room keeps its title bar and close button on screen.
WindowRect MovedInside(WindowRect area, const WindowRect& usable, const WindowFrame& f) {
  area.x = std::max(std::min(area.x, usable.x + usable.w - f.right - area.w), usable.x + f.left);
  area.y = std::max(std::min(area.y, usable.y + usable.h - f.bottom - area.h), usable.y + f.top);
  return area;
}

}  // namespace

WindowRect WindowPlacement::First(const WindowRect& usable, const WindowFrame& frame, int wantW, int wantH,
                                  const std::optional<WindowRect>& remembered) {
  const int roomW = std::max(kSmallestSide, usable.w - frame.left - frame.right);
  const int roomH = std::max(kSmallestSide, usable.h - frame.top - frame.bottom);
  if (remembered && remembered->w >= kSmallestSide && remembered->h >= kSmallestSide && remembered->w <= roomW &&
      remembered->h <= roomH)
    return MovedInside(*remembered, usable, frame);
  const double scale =
      std::min({1.0, static_cast<double>(roomW) / std::max(1, wantW), static_cast<double>(roomH) / std::max(1, wantH)});
  WindowRect area;
  area.w = std::max(kSmallestSide, static_cast<int>(std::floor(wantW * scale)));
  area.h = std::max(kSmallestSide, static_cast<int>(std::floor(wantH * scale)));
  area.x = usable.x + frame.left + (roomW - area.w) / 2;
  area.y = usable.y + frame.top + (roomH - area.h) / 2;
  return MovedInside(area, usable, frame);
}

std::optional<WindowRect> WindowPlacement::Remembered() {
  for (const char* key : kKeys)
    if (!Prefs::HasKey(key)) return std::nullopt;
  return WindowRect{Prefs::GetInt(kKeys[0]), Prefs::GetInt(kKeys[1]), Prefs::GetInt(kKeys[2]), Prefs::GetInt(kKeys[3])};
}

void WindowPlacement::Remember(const WindowRect& area) {
  const int values[] = {area.x, area.y, area.w, area.h};
  for (int i = 0; i < 4; ++i) Prefs::SetInt(kKeys[i], values[i]);
  Prefs::Save();
}

}  // namespace engine
