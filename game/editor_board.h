#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math_types.h"
#include "game/level_template.h"

// A level as the editor holds it: every piece on the lattice of board points 1.4 apart that the
// generated levels use, so that a diagonal plank passes clear of the points beside it and every
// point under wood can be one of its holes. Written out, it is an ordinary level file.
class EditorBoard {
 public:
  struct Cell {
    int column = 0, row = 0;
    bool operator==(const Cell&) const = default;
  };
  struct Plank {
    Cell anchor;        // its first hole
    int direction = 0;  // towards its other holes: one of kDirections
    int holes = 2;      // 1 to kMostHoles, one lattice step along `direction` apart
    int reach = 2;      // a one-hole plank hangs this many steps along `direction`
    int layer = 9;
    int order = 0;      // drawing order
    std::string color;  // "#rrggbb", or empty for its layer's shade
    bool operator==(const Plank&) const = default;
  };
  struct Hole {
    Cell at;
    bool locked = false;
    bool reward = false;
    bool operator==(const Hole&) const = default;
  };
  struct Bolt {
    Cell at;
    bool locked = false;
    bool operator==(const Bolt&) const = default;
  };

  std::string name;
  std::vector<Plank> planks;
  std::vector<Hole> holes;
  std::vector<Bolt> bolts;
  // Keys are placed on lattice points, but a level opened from a file keeps its own places.
  std::vector<engine::Vec2> keys;
  bool operator==(const EditorBoard&) const = default;

  // The level file, laid out as the committed levels are: one piece a line.
  std::string ToJson() const;
  // A level file read back onto the lattice; none with `error` saying which piece lies off it.
  static std::optional<EditorBoard> FromLevel(const LevelTemplate& level, std::string& error);

  // The board points of a plank's holes, in order.
  std::vector<Cell> PlankCells(const Plank& plank) const;
  // Where the piece a loader error names ("planks[2].holes[1]: ...") is on the board, to show the
  // error beside it; none when the error names no piece.
  std::optional<engine::Vec2> PlaceOf(const std::string& error) const;

  static engine::Vec2 Point(Cell cell);
  // The lattice point a board position is nearest, when it is within `reach` of one.
  static std::optional<Cell> CellAt(engine::Vec2 at, float reach);
  static bool OnLattice(Cell cell) {
    return cell.column >= 0 && cell.column < kColumns && cell.row >= kLowestRow && cell.row < kRows;
  }

  static constexpr int kColumns = 6;
  static constexpr int kRows = 9;
  // Keys may also sit on the row below the lowest holes, where the planks fall past them.
  static constexpr int kLowestRow = -1;
  static constexpr float kSpacing = 1.4f;
  static constexpr int kMostHoles = 6;
  static constexpr int kMostReach = 4;
  // The slopes a plank may take on the lattice, counter-clockwise from pointing right: a step of
  // (1, 0), (2, 1), (1, 1), ... keeps every hole on a lattice point.
  static constexpr int kDirectionCount = 16;
  static Cell Direction(int direction);
};
