#include "game/editor_board.h"

#include <cmath>
#include <cstdio>
#include <regex>

namespace {

using engine::Vec2;

constexpr EditorBoard::Cell kDirections[EditorBoard::kDirectionCount] = {
    {1, 0},  {2, 1},   {1, 1},   {1, 2},   {0, 1},  {-1, 2}, {-1, 1}, {-2, 1},
    {-1, 0}, {-2, -1}, {-1, -1}, {-1, -2}, {0, -1}, {1, -2}, {1, -1}, {2, -1}};

// Lattice points are tenths, so two decimals read back exactly as placed.
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::fabs(value) < 0.005f ? 0.0f : value);
  std::string s = text;
  while (s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  return s;
}

std::string PointText(EditorBoard::Cell c) {
  const Vec2 p = EditorBoard::Point(c);
  return "[" + Number(p.x) + ", " + Number(p.y) + "]";
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (size_t i = 0; i < lines.size(); ++i) s += "    " + lines[i] + (i + 1 < lines.size() ? ",\n" : "\n");
  return s;
}

// A level's text for its name: quotes and backslashes escaped, control characters left out.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

std::string ColorText(engine::Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(std::lround(c.r * 255)),
                static_cast<unsigned>(std::lround(c.g * 255)), static_cast<unsigned>(std::lround(c.b * 255)));
  return text;
}

float Degrees(EditorBoard::Cell d) {
  return std::atan2(static_cast<float>(d.row), static_cast<float>(d.column)) / engine::kDegToRad;
}

}  // namespace

EditorBoard::Cell EditorBoard::Direction(int direction) {
  return kDirections[((direction % kDirectionCount) + kDirectionCount) % kDirectionCount];
}

Vec2 EditorBoard::Point(Cell cell) {
  // The generated levels' lattice: centred on x = 0, the lowest row of holes at y = -4.8.
  return {(static_cast<float>(cell.column) - (kColumns - 1) / 2.0f) * kSpacing,
          -4.8f + static_cast<float>(cell.row) * kSpacing};
}

std::optional<EditorBoard::Cell> EditorBoard::CellAt(Vec2 at, float reach) {
  const Cell cell{static_cast<int>(std::lround(at.x / kSpacing + (kColumns - 1) / 2.0f)),
                  static_cast<int>(std::lround((at.y + 4.8f) / kSpacing))};
  if (!OnLattice(cell) || (Point(cell) - at).Length() > reach) return std::nullopt;
  return cell;
}

std::vector<EditorBoard::Cell> EditorBoard::PlankCells(const Plank& plank) const {
  std::vector<Cell> cells;
  const Cell d = Direction(plank.direction);
  for (int i = 0; i < plank.holes; ++i)
    cells.push_back({plank.anchor.column + d.column * i, plank.anchor.row + d.row * i});
  return cells;
}

std::string EditorBoard::ToJson() const {
  std::vector<std::string> plankLines, boltLines, holeLines, keyLines;
  for (const Plank& p : planks) {
    std::string points;
    for (const Cell& c : PlankCells(p)) points += (points.empty() ? "" : ", ") + PointText(c);
    std::string line = "{ \"layer\": " + std::to_string(p.layer);
    if (!p.color.empty()) line += ", \"color\": \"" + p.color + "\"";
    line += ", \"order\": " + std::to_string(p.order) + ", \"holes\": [" + points + "]";
    if (p.holes == 1) {
      const Cell d = Direction(p.direction);
      const float step = kSpacing * std::sqrt(static_cast<float>(d.column * d.column + d.row * d.row));
      line += ", \"length\": " + Number(step * static_cast<float>(p.reach)) + ", \"angle\": " + Number(Degrees(d));
    }
    plankLines.push_back(line + " }");
  }
  for (const Bolt& b : bolts)
    boltLines.push_back("{ \"at\": " + PointText(b.at) + (b.locked ? ", \"locked\": true" : "") + " }");
  for (const Hole& h : holes)
    holeLines.push_back("{ \"at\": " + PointText(h.at) + (h.locked ? ", \"locked\": true" : "") +
                        (h.reward ? ", \"reward\": true" : "") + " }");
  for (const Vec2 k : keys) keyLines.push_back("{ \"at\": [" + Number(k.x) + ", " + Number(k.y) + "] }");
  std::string json = "{\n  \"name\": " + Quoted(name) + ",\n";
  json += "  \"planks\": [\n" + Lines(plankLines) + "  ],\n";
  json += "  \"bolts\": [\n" + Lines(boltLines) + "  ],\n";
  json += "  \"holes\": [\n" + Lines(holeLines) + "  ]";
  if (!keyLines.empty()) json += ",\n  \"keys\": [\n" + Lines(keyLines) + "  ]";
  return json + "\n}\n";
}

namespace {

// The lattice point exactly at `at`, as a level file written on the lattice has it.
std::optional<EditorBoard::Cell> ExactCell(Vec2 at) { return EditorBoard::CellAt(at, 0.01f); }

std::optional<EditorBoard::Plank> PlankFromLevel(const LevelTemplate::Plank& p, const std::string& field,
                                                 std::string& error) {
  EditorBoard::Plank plank;
  plank.layer = p.layer;
  plank.order = p.order;
  plank.holes = static_cast<int>(p.holes.size());
  const std::optional<EditorBoard::Cell> anchor = ExactCell(p.holes.front());
  if (!anchor || plank.holes > EditorBoard::kMostHoles) {
    error = field + ": is not a plank of the editor's lattice (1 to 6 holes 1.4 apart)";
    return std::nullopt;
  }
  plank.anchor = *anchor;
  const Vec2 span = p.end - p.start;
  for (int d = 0; d < EditorBoard::kDirectionCount; ++d) {
    const EditorBoard::Cell step = EditorBoard::Direction(d);
    const Vec2 unit = EditorBoard::Point(step) - EditorBoard::Point({0, 0});
    for (int reach = 1; reach <= (plank.holes == 1 ? EditorBoard::kMostReach : 1); ++reach) {
      const float steps = plank.holes == 1 ? static_cast<float>(reach) : static_cast<float>(plank.holes - 1);
      if ((unit * steps - span).Length() > 0.01f) continue;
      plank.direction = d, plank.reach = plank.holes == 1 ? reach : 2;
      EditorBoard board;
      const std::vector<EditorBoard::Cell> cells = board.PlankCells(plank);
      bool onLattice = true;
      for (size_t i = 0; i < cells.size(); ++i)
        onLattice = onLattice && (EditorBoard::Point(cells[i]) - p.holes[i]).Length() < 0.01f;
      if (onLattice) {
        if (ColorText(p.color) != ColorText(LevelTemplate::DefaultColor(p.layer))) plank.color = ColorText(p.color);
        return plank;
      }
    }
  }
  error = field + ": is not a plank of the editor's lattice (1 to 6 holes 1.4 apart)";
  return std::nullopt;
}

}  // namespace

std::optional<EditorBoard> EditorBoard::FromLevel(const LevelTemplate& level, std::string& error) {
  EditorBoard board;
  board.name = level.name;
  for (size_t i = 0; i < level.planks.size(); ++i) {
    std::optional<Plank> plank = PlankFromLevel(level.planks[i], "planks[" + std::to_string(i) + "]", error);
    if (!plank) return std::nullopt;
    board.planks.push_back(*plank);
  }
  auto cell = [&error](Vec2 at, const std::string& field) {
    std::optional<Cell> c = ExactCell(at);
    if (!c) error = field + ": is not on the editor's lattice of board points";
    return c;
  };
  for (size_t i = 0; i < level.bolts.size(); ++i) {
    const std::optional<Cell> c = cell(level.bolts[i].at, "bolts[" + std::to_string(i) + "]");
    if (!c) return std::nullopt;
    board.bolts.push_back({*c, level.bolts[i].locked});
  }
  for (size_t i = 0; i < level.holes.size(); ++i) {
    const std::optional<Cell> c = cell(level.holes[i].at, "holes[" + std::to_string(i) + "]");
    if (!c) return std::nullopt;
    board.holes.push_back({*c, level.holes[i].locked, level.holes[i].reward});
  }
  for (const LevelTemplate::Key& k : level.keys) board.keys.push_back(k.at);
  // The loader's one wall when a file names none; the editor places no walls of its own.
  const bool defaultWall =
      level.walls.size() == 1 && level.walls[0].at == Vec2{0, -13} && level.walls[0].size == Vec2{40, 2};
  if (!defaultWall) {
    error = "walls: the editor keeps the one wall below the board; this level has walls of its own";
    return std::nullopt;
  }
  return board;
}

std::optional<Vec2> EditorBoard::PlaceOf(const std::string& error) const {
  static const std::regex piece(R"((planks|bolts|holes|keys)\[(\d{1,6})\])");
  std::smatch match;
  if (!std::regex_search(error, match, piece)) return std::nullopt;
  const std::string kind = match[1];
  const size_t index = std::stoul(match[2]);
  if (kind == "planks" && index < planks.size()) {
    const std::vector<Cell> cells = PlankCells(planks[index]);
    return (Point(cells.front()) + Point(cells.back())) * 0.5f;
  }
  if (kind == "bolts" && index < bolts.size()) return Point(bolts[index].at);
  if (kind == "holes" && index < holes.size()) return Point(holes[index].at);
  if (kind == "keys" && index < keys.size()) return keys[index];
  return std::nullopt;
}
