#pragma once
#include <string>
#include <vector>

#include "engine/core/math_types.h"

// A level as the generator designs it, before it is written out as a template (format in
// docs/levels.md). Points are board coordinates in world units.
struct LevelDesign {
  struct Plank {
    std::vector<engine::Vec2> holes;  // in order along the plank
    // A plank with one hole hangs from it: its length and direction in degrees (-90 = down).
    float length = 0;
    float angle = 0;
    int layer = 9;
    int order = 0;
    std::string color;  // "#rrggbb"
  };
  struct Bolt {
    engine::Vec2 at;
    bool locked = false;
  };
  struct Hole {
    engine::Vec2 at;
    bool locked = false;
    bool reward = false;
  };

  std::string name;
  std::vector<Plank> planks;
  std::vector<Bolt> bolts;
  std::vector<Hole> holes;
  std::vector<engine::Vec2> keys;
};
