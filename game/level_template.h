#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math_types.h"
#include "game/layers.h"

// A level as designed: the data of one content/Levels/N.json file (format in docs/levels.md).
struct LevelTemplate {
  struct Plank {
    std::vector<engine::Vec2> holes;  // fastening points, in order along the plank
    engine::Vec2 start, end;          // centres of the two end circles
    int layer = Layers::kFirstPlank;
    int order = 0;
    engine::Color color;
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
  struct Key {
    engine::Vec2 at;
  };
  struct Wall {
    engine::Vec2 at;
    engine::Vec2 size;
  };

  std::string name;
  std::vector<Plank> planks;
  std::vector<Bolt> bolts;
  std::vector<Hole> holes;
  std::vector<Key> keys;
  std::vector<Wall> walls;

  // Parses and checks a template. On failure answers none and sets `error` to
  // "<file>: <field>: <what is wrong>".
  static std::optional<LevelTemplate> Parse(const std::string& text, const std::string& fileName, std::string& error);

  // What the physics can hold. A long plank's inertia is summed from pieces far from its centre
  // and, in single precision, comes out as zero or below past a few hundred units, which the
  // physics library answers by aborting; counts bound the work of a frame and of these checks.
  // The real board is about 11 x 19 units and no level comes near any of these.
  struct Limits {
    float boardExtent = 50;     // every point, |x| and |y|, and each side of a wall's size
    float plankLength = 50;     // between the centres of the end circles
    float anyNumber = 1000;     // angles and drawing orders
    size_t holesPerPlank = 51;  // as many as fit 1.0 apart on the longest plank
    size_t planks = 64;
    size_t bolts = 128;
    size_t holes = 128;
    size_t keys = 16;
    size_t walls = 16;
    // Planks with a fastening point in one place: the campaign has two at most; dozens stacked
    // on one pair of holes slow the physics to a few frames a second.
    size_t planksOnOnePoint = 4;
    // The largest level the counts above allow is about 70 KB; a file is refused before it is
    // parsed, since a parsed document costs some fifteen times its size in memory.
    size_t fileBytes = 256 * 1024;
  };

  static constexpr float kPlankWidth = 1.0f;
  static constexpr float kBoltRadius = 0.43f;
  static engine::Color DefaultColor(int layer);
};
