#include "tests/support/mark_shapes.h"

#include <algorithm>
#include <cmath>

namespace testing_support {
namespace {
// The outlines are compared on a grid this many cells across, over a square this many times the
// square root of the area wide: room for a long thin shape turned any way.
constexpr int kGrid = 64;
constexpr double kSpan = 3.0;
}  // namespace

bool MarkShapes::Shape::Contains(double x, double y) const {
  const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
  if (px < 0 || py < 0 || px >= width || py >= height) return false;
  return inside[static_cast<size_t>(py) * width + px];
}

std::vector<MarkShapes::Shape> MarkShapes::Find(const engine::PixelImage& plain, const engine::PixelImage& marked,
                                                const std::function<bool(uint32_t, uint32_t)>& differs, int join,
                                                int minArea) {
  const int w = plain.width, h = plain.height;
  std::vector<bool> changed(static_cast<size_t>(w) * h, false);
  for (size_t i = 0; i < changed.size(); ++i) changed[i] = differs(plain.pixels[i], marked.pixels[i]);
  std::vector<bool> seen(changed.size(), false);
  std::vector<Shape> shapes;
  // Column-major scan, so that shapes come out left to right along a lengthwise plank.
  for (int x0 = 0; x0 < w; ++x0) {
    for (int y0 = 0; y0 < h; ++y0) {
      const size_t start = static_cast<size_t>(y0) * w + x0;
      if (!changed[start] || seen[start]) continue;
      Shape shape{std::vector<bool>(changed.size(), false), w, h};
      std::vector<size_t> stack{start};
      seen[start] = true;
      double sx = 0, sy = 0;
      while (!stack.empty()) {
        const size_t i = stack.back();
        stack.pop_back();
        const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
        shape.inside[i] = true;
        ++shape.area;
        sx += x + 0.5;
        sy += y + 0.5;
        for (int dy = -join; dy <= join; ++dy)
          for (int dx = -join; dx <= join; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const size_t n = static_cast<size_t>(ny) * w + nx;
            if (changed[n] && !seen[n]) {
              seen[n] = true;
              stack.push_back(n);
            }
          }
      }
      if (shape.area < minArea) continue;
      shape.cx = sx / shape.area;
      shape.cy = sy / shape.area;
      shapes.push_back(std::move(shape));
    }
  }
  return shapes;
}

double MarkShapes::Overlap(const Shape& a, const Shape& b, double radians) {
  const double ka = std::sqrt(static_cast<double>(a.area)), kb = std::sqrt(static_cast<double>(b.area));
  const double c = std::cos(radians), s = std::sin(radians);
  int both = 0, either = 0;
  for (int gy = 0; gy < kGrid; ++gy) {
    for (int gx = 0; gx < kGrid; ++gx) {
      const double u = ((gx + 0.5) / kGrid - 0.5) * kSpan, v = ((gy + 0.5) / kGrid - 0.5) * kSpan;
      const bool inA = a.Contains(a.cx + u * ka, a.cy + v * ka);
      const bool inB = b.Contains(b.cx + (c * u - s * v) * kb, b.cy + (s * u + c * v) * kb);
      both += inA && inB;
      either += inA || inB;
    }
  }
  return either > 0 ? static_cast<double>(both) / either : 0;
}

double MarkShapes::BestOverlap(const Shape& a, const Shape& b, int turns) {
  double best = 0;
  for (int i = 0; i < turns; ++i) best = std::max(best, Overlap(a, b, 2 * M_PI * i / turns));
  return best;
}

}  // namespace testing_support
