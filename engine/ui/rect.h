#pragma once
#include "engine/core/math_types.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float XMin() const { return x; }
  float YMin() const { return y; }
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside, so two widgets that touch both answer at their shared edge.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
