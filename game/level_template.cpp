#include "game/level_template.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

#include "game/plank_palette.h"

namespace {

using Json = nlohmann::json;
using engine::Vec2;
// The values are the member defaults of Limits, so a change there moves both the check and the
// number its message shows.
constexpr LevelTemplate::Limits kLimits;

// Thrown inside the parser only; Parse turns it into the error text.
struct FieldError : std::runtime_error {
  FieldError(const std::string& field, const std::string& what) : std::runtime_error(field + ": " + what) {}
};

// Refusing unknown keys turns a misspelt optional field into an error; otherwise it would silently
// take its default.
void CheckKeys(const Json& obj, const std::string& field, const std::set<std::string>& allowed) {
  if (!obj.is_object()) throw FieldError(field, "must be an object");
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (!allowed.count(it.key())) throw FieldError(field + "." + it.key(), "unknown field");
}

// The limits are whole numbers; an error shows them as such.
std::string Shown(float limit) { return std::to_string(static_cast<long>(limit)); }

// A number within ±limit; NaN and infinities never pass.
float Number(const Json& v, const std::string& field, float limit = kLimits.anyNumber) {
  if (!v.is_number()) throw FieldError(field, "must be a number");
  const double d = v.get<double>();
  // NaN compares false with everything, so the range test alone would let it through. Testing the
  // double, before it is narrowed, also stops a value just over the limit from rounding down onto
  // it.
  if (!std::isfinite(d) || std::fabs(d) > limit)
    throw FieldError(field, "must be a finite number within ±" + Shown(limit));
  return static_cast<float>(d);
}

// A whole number read at its full width, so that a value past the int range is refused instead
// of wrapping round into the range.
int WholeNumber(const Json& v, const std::string& field, int low, int high) {
  const std::string range = "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high);
  // A number written as 9.0 is stored as floating point and is refused here, though its value is
  // whole.
  if (!v.is_number_integer()) throw FieldError(field, range);
  // Above the int64 range an unsigned value would read back negative.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
    throw FieldError(field, range);
  // Read straight into a 32-bit int, 4294967305 could come out as 9 and pass for a valid layer.
  const std::int64_t n = v.get<std::int64_t>();
  if (n < low || n > high) throw FieldError(field, range);
  return static_cast<int>(n);
}

// A place on the board, near enough to the origin for the physics' single precision.
Vec2 Point(const Json& v, const std::string& field) {
  // Wall sizes are read through here as well, so each of their sides is bounded by boardExtent
  // too.
  if (!v.is_array() || v.size() != 2) throw FieldError(field, "must be a point [x, y]");
  return {Number(v[0], field + "[0]", kLimits.boardExtent), Number(v[1], field + "[1]", kLimits.boardExtent)};
}

// An absent flag means false, but one that is present must be a real boolean: null, 0 or "true" is
// refused.
bool Flag(const Json& obj, const char* key, const std::string& field) {
  if (!obj.contains(key)) return false;
  if (!obj[key].is_boolean()) throw FieldError(field + "." + key, "must be true or false");
  return obj[key].get<bool>();
}

// The key is looked up first because operator[] on a const object must not be given a missing key.
// The result refers into obj and lives only as long as it does.
const Json& Require(const Json& obj, const char* key, const std::string& field) {
  if (!obj.contains(key)) throw FieldError(field + "." + key, "is missing");
  return obj[key];
}

const Json& List(const Json& obj, const char* key, bool required, size_t most) {
  static const Json empty = Json::array();
  if (!obj.contains(key)) {
    if (required) throw FieldError(key, "is missing");
    return empty;
  }
  if (!obj[key].is_array()) throw FieldError(key, "must be a list");
  if (obj[key].size() > most) throw FieldError(key, "must list at most " + std::to_string(most));
  return obj[key];
}

engine::Color ParseColor(const Json& v, const std::string& field) {
  // A value that is not text becomes an empty string and fails the length test, which also runs
  // before s[0] is read. Past these tests stoul sees exactly six hex digits.
  const std::string s = v.is_string() ? v.get<std::string>() : "";
  if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    throw FieldError(field, "must be a colour \"#rrggbb\"");
  return engine::Color::FromRgb(static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16)));
}

// Projects p onto the line and clamps to the ends: for p (3, 1) and a segment from (0, 0) to (2,
// 0), t is 1.5, clamped to 1, and the distance is about 1.41. A segment of no length counts as the
// point a.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.0f;
  t = std::fmax(0.0f, std::fmin(1.0f, t));
  return (p - (a + ab * t)).Length();
}

// Splits each hole's offset from the start into a part along the plank and a part across it. If
// the first and last holes coincide there is no direction: along stays 0, so the second hole fails
// one of the two tests.
void CheckHolesOnOneLine(const LevelTemplate::Plank& p, const std::string& field) {
  const Vec2 dir = p.end - p.start;
  const float len = dir.Length();
  float last = -1;
  for (size_t i = 0; i < p.holes.size(); ++i) {
    const Vec2 d = p.holes[i] - p.start;
    const float along = len > 0 ? (d.x * dir.x + d.y * dir.y) / len : 0.0f;
    const float across = len > 0 ? std::fabs(d.x * dir.y - d.y * dir.x) / len : d.Length();
    const std::string hf = field + ".holes[" + std::to_string(i) + "]";
    if (across > 0.01f) throw FieldError(hf, "is not on the line through the plank's end holes");
    // This keeps the order as well as the spacing: holes at 0, 2 and 1.5 along the plank give -0.5
    // for the last step and are refused. The small allowance absorbs rounding in holes set exactly
    // 1.0 apart.
    if (i > 0 && along - last < 1.0f - 1e-4f) throw FieldError(hf, "is closer than 1.0 to the hole before it");
    last = along;
  }
}

LevelTemplate::Plank ParsePlank(const Json& j, size_t index) {
  const std::string field = "planks[" + std::to_string(index) + "]";
  CheckKeys(j, field, {"holes", "length", "angle", "layer", "order", "color"});
  LevelTemplate::Plank p;
  p.layer = WholeNumber(Require(j, "layer", field), field + ".layer", Layers::kFirstPlank, Layers::kLastPlank);
  p.order = j.contains("order") ? static_cast<int>(Number(j["order"], field + ".order")) : static_cast<int>(index);
  p.color = j.contains("color") ? ParseColor(j["color"], field + ".color") : LevelTemplate::DefaultColor(p.layer);
  const Json& holes = Require(j, "holes", field);
  if (!holes.is_array() || holes.empty()) throw FieldError(field + ".holes", "must list at least one point");
  if (holes.size() > kLimits.holesPerPlank)
    throw FieldError(field + ".holes", "must list at most " + std::to_string(kLimits.holesPerPlank) + " points");
  for (size_t i = 0; i < holes.size(); ++i)
    p.holes.push_back(Point(holes[i], field + ".holes[" + std::to_string(i) + "]"));
  p.start = p.holes.front();
  if (p.holes.size() == 1) {
    const float length = Number(Require(j, "length", field), field + ".length");
    if (length < 1.0f || length > kLimits.plankLength)
      throw FieldError(field + ".length", "must be from 1.0 to " + Shown(kLimits.plankLength));
    const float angle = j.contains("angle") ? Number(j["angle"], field + ".angle") : 0.0f;
    p.end = p.start + Vec2{std::cos(angle * engine::kDegToRad), std::sin(angle * engine::kDegToRad)} * length;
  } else {
    if (j.contains("length") || j.contains("angle"))
      throw FieldError(field, "length and angle are only for a plank with one hole");
    p.end = p.holes.back();
    if ((p.end - p.start).Length() > kLimits.plankLength)
      throw FieldError(field + ".holes",
                       "must span at most " + Shown(kLimits.plankLength) + " from the first to the last");
    CheckHolesOnOneLine(p, field);
  }
  // The far end of a one-hole plank counts as a place on the board, too.
  if (std::fabs(p.end.x) > kLimits.boardExtent || std::fabs(p.end.y) > kLimits.boardExtent)
    throw FieldError(field, "reaches past ±" + Shown(kLimits.boardExtent) + " on the board");
  return p;
}

void CheckBoltsSitInHoles(const LevelTemplate& t) {
  for (size_t b = 0; b < t.bolts.size(); ++b) {
    const Vec2 at = t.bolts[b].at;
    const std::string field = "bolts[" + std::to_string(b) + "]";
    for (size_t p = 0; p < t.planks.size(); ++p) {
      const auto& plank = t.planks[p];
      if (DistanceToSegment(at, plank.start, plank.end) >= LevelTemplate::kPlankWidth / 2 + LevelTemplate::kBoltRadius)
        continue;
      bool inHole = false;
      for (Vec2 h : plank.holes) inHole = inHole || (h - at).Length() < 0.01f;
      if (!inHole)
        throw FieldError(field, "lies under the wood of planks[" + std::to_string(p) + "] but not in one of its holes");
    }
    bool onBoard = false;
    for (auto& h : t.holes) onBoard = onBoard || (h.at - at).Length() < 0.01f;
    if (!onBoard) throw FieldError(field, "is not in a board hole");
    for (size_t o = 0; o < b; ++o)
      if ((t.bolts[o].at - at).Length() < 0.01f)
        throw FieldError(field, "shares its place with bolts[" + std::to_string(o) + "]");
  }
  for (size_t h = 0; h < t.holes.size(); ++h)
    for (size_t o = 0; o < h; ++o)
      if ((t.holes[o].at - t.holes[h].at).Length() < 0.86f)
        throw FieldError("holes[" + std::to_string(h) + "]", "overlaps holes[" + std::to_string(o) + "]");
}

void CheckStacking(const LevelTemplate& t) {
  for (size_t p = 0; p < t.planks.size(); ++p) {
    for (size_t i = 0; i < t.planks[p].holes.size(); ++i) {
      const Vec2 at = t.planks[p].holes[i];
      size_t sharing = 0;
      for (const auto& other : t.planks) {
        bool there = false;
        for (Vec2 h : other.holes) there = there || (h - at).Length() < 0.1f;
        sharing += there ? 1 : 0;
      }
      if (sharing > kLimits.planksOnOnePoint)
        throw FieldError("planks[" + std::to_string(p) + "].holes[" + std::to_string(i) + "]",
                         "is shared by " + std::to_string(sharing) + " planks; at most " +
                             std::to_string(kLimits.planksOnOnePoint) + " may fasten in one place");
    }
  }
}

LevelTemplate ParseLevel(const Json& root) {
  CheckKeys(root, "level", {"name", "planks", "bolts", "holes", "keys", "walls"});
  LevelTemplate t;
  if (root.contains("name")) {
    if (!root["name"].is_string()) throw FieldError("name", "must be text");
    t.name = root["name"].get<std::string>();
  }
  const Json& planks = List(root, "planks", true, kLimits.planks);
  for (size_t i = 0; i < planks.size(); ++i) t.planks.push_back(ParsePlank(planks[i], i));
  const Json& bolts = List(root, "bolts", true, kLimits.bolts);
  for (size_t i = 0; i < bolts.size(); ++i) {
    const std::string f = "bolts[" + std::to_string(i) + "]";
    CheckKeys(bolts[i], f, {"at", "locked"});
    t.bolts.push_back({Point(Require(bolts[i], "at", f), f + ".at"), Flag(bolts[i], "locked", f)});
  }
  const Json& holes = List(root, "holes", true, kLimits.holes);
  for (size_t i = 0; i < holes.size(); ++i) {
    const std::string f = "holes[" + std::to_string(i) + "]";
    CheckKeys(holes[i], f, {"at", "locked", "reward"});
    t.holes.push_back(
        {Point(Require(holes[i], "at", f), f + ".at"), Flag(holes[i], "locked", f), Flag(holes[i], "reward", f)});
  }
  const Json& keys = List(root, "keys", false, kLimits.keys);
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string f = "keys[" + std::to_string(i) + "]";
    CheckKeys(keys[i], f, {"at"});
    t.keys.push_back({Point(Require(keys[i], "at", f), f + ".at")});
  }
  const Json& walls = List(root, "walls", false, kLimits.walls);
  for (size_t i = 0; i < walls.size(); ++i) {
    const std::string f = "walls[" + std::to_string(i) + "]";
    CheckKeys(walls[i], f, {"at", "size"});
    const Vec2 size = Point(Require(walls[i], "size", f), f + ".size");
    if (size.x <= 0 || size.y < 1.0f) throw FieldError(f + ".size", "must be positive and at least 1.0 tall");
    t.walls.push_back({Point(Require(walls[i], "at", f), f + ".at"), size});
  }
  if (t.walls.empty()) t.walls.push_back({{0.0f, -13.0f}, {40.0f, 2.0f}});
  CheckBoltsSitInHoles(t);
  CheckStacking(t);
  return t;
}

}  // namespace

engine::Color LevelTemplate::DefaultColor(int layer) {
  // The palette's shades, one per layer, so that any two layers stay clearly apart where their
  // planks cross, also for a colour-blind eye.
  const char* shade = PlankPalette::kShades[static_cast<size_t>(layer - Layers::kFirstPlank) % Layers::kPlankLayers];
  return engine::Color::FromRgb(static_cast<unsigned>(std::stoul(shade + 1, nullptr, 16)));
}

std::optional<LevelTemplate> LevelTemplate::Parse(const std::string& text, const std::string& fileName,
                                                  std::string& error) {
  if (text.size() > kLimits.fileBytes) {
    error = fileName + ": " + std::to_string(text.size()) + " bytes; a level file holds at most " +
            std::to_string(kLimits.fileBytes / 1024) + " KB";
    return std::nullopt;
  }
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    // Not only syntax: a number past the range of a double ("1e400") is refused here as well.
    error = fileName + ": not valid JSON: " + e.what();
    return std::nullopt;
  }
  try {
    return ParseLevel(root);
  } catch (const FieldError& e) {
    error = fileName + ": " + e.what();
  } catch (const Json::exception& e) {
    error = fileName + ": " + e.what();
  }
  return std::nullopt;
}
