#include "engine/render/draw_comparison.h"

#include <cmath>

namespace engine {
namespace {

bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

bool Near(Vec2 a, Vec2 b, float tolerance) { return Near(a.x, b.x, tolerance) && Near(a.y, b.y, tolerance); }

}  // namespace

bool DrawComparison::LooksSame(Color a, Color b) {
  return Near(a.r, b.r, kColour) && Near(a.g, b.g, kColour) && Near(a.b, b.b, kColour) && Near(a.a, b.a, kColour);
}

bool DrawComparison::LooksSame(const TextureDraw& a, const TextureDraw& b) {
  if (a.texture != b.texture || a.fill != b.fill || a.flipX != b.flipX || a.flipY != b.flipY || a.blend != b.blend)
    return false;
  // A long sprite's far end moves by its half length times the turn: the angle's tolerance is
  // kept small enough for the longest sprite on screen to stay within a fraction of a pixel.
  return Near(a.centre, b.centre, kPixels) && Near(a.size, b.size, kPixels) &&
         Near(a.angleDegrees, b.angleDegrees, kDegrees) && LooksSame(a.tint, b.tint) &&
         Near(a.sourceX, b.sourceX, kPixels) && Near(a.sourceY, b.sourceY, kPixels) &&
         Near(a.sourceWidth, b.sourceWidth, kPixels) && Near(a.sourceHeight, b.sourceHeight, kPixels);
}

bool DrawComparison::LooksSame(const std::vector<TextureDraw>& a, const std::vector<TextureDraw>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!LooksSame(a[i], b[i])) return false;
  return true;
}

}  // namespace engine
