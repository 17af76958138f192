#pragma once
#include <vector>

#include "engine/core/math_types.h"

namespace engine {

// One convex shape of a collider: a circle or a convex polygon, in whatever frame the holder says.
struct ColliderShape {
  enum class Kind { Circle, Polygon };

  Kind kind = Kind::Polygon;
  Vec2 centre;               // circle
  float radius = 0;          // circle
  std::vector<Vec2> points;  // polygon

  static ColliderShape Circle(Vec2 centre, float radius) { return {Kind::Circle, centre, radius, {}}; }
  static ColliderShape Polygon(std::vector<Vec2> points) { return {Kind::Polygon, {}, 0, std::move(points)}; }
};

}  // namespace engine
