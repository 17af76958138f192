#pragma once
#include <functional>
#include <vector>

#include "engine/render/pixel_image.h"

namespace testing_support {

// The marks a painting adds to another painting of the same size: the pixels where the two
// differ, split into connected shapes. A shape is compared by outline alone, whatever its size
// and, if asked, whatever its turn, as an eye compares two marks on planks that lie differently.
class MarkShapes {
 public:
  struct Shape {
    std::vector<bool> inside;  // over the whole picture, row by row
    int width = 0, height = 0;
    double cx = 0, cy = 0;  // centroid, pixels
    int area = 0;
    bool Contains(double x, double y) const;
  };

  // Pixels where `differs(a, b)` holds, for the pixels a and b of `plain` and `marked` at one
  // place, grouped into shapes, left to right. Changed pixels up to `join` pixels apart (along
  // each axis) belong to one shape, so that a mark of two parts, or one whose faint edge falls
  // under the threshold, counts once; shapes under `minArea` pixels are left out.
  static std::vector<Shape> Find(const engine::PixelImage& plain, const engine::PixelImage& marked,
                                 const std::function<bool(uint32_t, uint32_t)>& differs, int join = 1, int minArea = 6);
  // Overlap over union of the two outlines, each scaled to one area and centred on its centroid,
  // `b` turned by `radians` about its own: 1 for one outline, near 0 for ones that share nothing.
  static double Overlap(const Shape& a, const Shape& b, double radians = 0);
  // The largest overlap of `a` with `b` turned to any of `turns` evenly spread whole turns' parts.
  static double BestOverlap(const Shape& a, const Shape& b, int turns);
};

}  // namespace testing_support
