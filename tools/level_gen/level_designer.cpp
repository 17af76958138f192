#include "tools/level_gen/level_designer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "game/plank_palette.h"
#include "tools/level_gen/drop_column.h"
#include "tools/level_gen/fall_clearance.h"

namespace {

using Cell = std::pair<int, int>;  // column, row of the lattice
using Cells = std::vector<Cell>;

constexpr int kFirstLayer = 9;
constexpr int kLastLayer = 15;
constexpr int kTopPlankRow = LevelDesigner::kRows - 1;
// Planks that share a layer collide; closer than this they would start out jammed together.
constexpr float kSameLayerGap = 1.2f;
constexpr int kPlacementTries = 400;

const auto& kPalette = PlankPalette::kShades;
// Wood this close to a foreign bolt or hole would lie over it (half the plank plus a bolt head).
constexpr float kClearance = 0.95f;
// A key sits at least this far from any wood at rest (half a plank plus the key's trigger), and
// at most this far below its own plank, so the plank cannot fall past it.
constexpr float kKeyClear = 1.0f;
constexpr float kKeyReach = 1.45f;
// A key this close to a hole or bolt would sit under the player's finger.
constexpr float kKeyOffPoints = 0.7f;
// Closer than this, two planks count as overlapping for their colours.
constexpr float kColourReach = 1.5f;

struct Plank {
  Cells cells;
  int drop = 0;  // rows a one-hole plank hangs down from its hole
  int layer = kFirstLayer;
  std::string color;
  int partner = -1;  // its mirror image, which shares its colour
};

// A small deterministic generator: the raw 32-bit output of mt19937 is the same everywhere, unlike
// the standard distributions.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
  bool Chance(float p) { return static_cast<float>(engine_() % 10000u) < p * 10000.0f; }

 private:
  std::mt19937 engine_;
};

engine::Vec2 At(Cell c) { return LevelDesigner::Point(c.first, c.second); }
Cell Mirror(Cell c) { return {LevelDesigner::kColumns - 1 - c.first, c.second}; }

Cells Sorted(Cells cells) {
  std::sort(cells.begin(), cells.end());
  return cells;
}

Cells Mirrored(const Cells& cells) {
  Cells out;
  for (Cell c : cells) out.push_back(Mirror(c));
  return Sorted(out);
}

float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return (p - (a + ab * t)).Length();
}

float Cross(engine::Vec2 a, engine::Vec2 b) { return a.x * b.y - a.y * b.x; }

// The wood's centre line: from the first hole to the last, or down from a hanging plank's hole.
std::pair<engine::Vec2, engine::Vec2> Span(const Cells& cells, int drop) {
  const engine::Vec2 a = At(cells.front());
  return {a, drop > 0 ? a - engine::Vec2{0, LevelDesigner::kSpacing * static_cast<float>(drop)} : At(cells.back())};
}
std::pair<engine::Vec2, engine::Vec2> Span(const Plank& p) { return Span(p.cells, p.drop); }

// Two straight planks' distance: zero for a crossing, the nearest end otherwise.
float SegmentsDistance(std::pair<engine::Vec2, engine::Vec2> a, std::pair<engine::Vec2, engine::Vec2> b) {
  const engine::Vec2 a0 = a.first, a1 = a.second, b0 = b.first, b1 = b.second;
  const float d1 = Cross(a1 - a0, b0 - a0), d2 = Cross(a1 - a0, b1 - a0);
  const float d3 = Cross(b1 - b0, a0 - b0), d4 = Cross(b1 - b0, a1 - b0);
  if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0) return 0.0f;
  return std::min({SegmentDistance(a0, b0, b1), SegmentDistance(a1, b0, b1), SegmentDistance(b0, a0, a1),
                   SegmentDistance(b1, a0, a1)});
}

float PlankDistance(const Plank& a, const Plank& b) { return SegmentsDistance(Span(a), Span(b)); }

FallClearance::Wood WoodOf(const Plank& p) {
  FallClearance::Wood w;
  for (Cell c : p.cells) w.holes.push_back(At(c));
  std::tie(w.start, w.end) = Span(p);
  return w;
}

bool Parallel(std::pair<engine::Vec2, engine::Vec2> a, std::pair<engine::Vec2, engine::Vec2> b) {
  return std::fabs(Cross(a.second - a.first, b.second - b.first)) < 1e-3f;
}

// No point of `other` but the shared ones lies under the wood of `plank`.
bool ClearOf(const Plank& plank, const Plank& other) {
  const auto span = Span(plank);
  for (Cell c : other.cells)
    if (!std::count(plank.cells.begin(), plank.cells.end(), c) &&
        SegmentDistance(At(c), span.first, span.second) < kClearance)
      return false;
  return true;
}

int Shared(const Cells& a, const Cells& b) {
  int n = 0;
  for (Cell c : a) n += static_cast<int>(std::count(b.begin(), b.end(), c));
  return n;
}

class Composer {
 public:
  Composer(int level, std::uint32_t seed, const LevelDesigner::Ramp& ramp) : level_(level), ramp_(ramp), dice_(seed) {}

  LevelDesign Compose() {
    mirror_ = dice_.Chance(ramp_.mirrorChance);
    PlacePlanks();
    PickBolts();
    LeaveBare();
    PlaceSpareHoles();
    if (planks_.size() >= 3 && dice_.Chance(ramp_.lockChance)) AddLocks();
    MakeRoom();
    PaintPlanks();
    return Write();
  }

 private:
  // A straight plank at one of several angles, or now and then one hanging from a single hole.
  Plank RandomPlank() {
    static const Cell kStraight[] = {{1, 0}, {0, 1}};
    static const Cell kDiagonal[] = {{1, 1}, {1, -1}, {2, 1}, {2, -1}, {1, 2}, {1, -2}};
    const Cell start{dice_.Below(LevelDesigner::kColumns), dice_.Below(kTopPlankRow + 1)};
    Plank p;
    if (dice_.Chance(ramp_.hangChance)) {
      p.cells = {start};
      p.drop = 1 + dice_.Below(2);
      return start.second - p.drop < 0 ? Plank{} : p;
    }
    const bool diagonal = dice_.Chance(ramp_.angleChance);
    const Cell dir = diagonal ? kDiagonal[dice_.Below(static_cast<int>(std::size(kDiagonal)))]
                              : kStraight[dice_.Chance(0.7f) ? 0 : 1];
    const int holes = 2 + dice_.Below(ramp_.maxHoles - 1);
    for (int k = 0; k < holes; ++k) {
      const Cell c{start.first + dir.first * k, start.second + dir.second * k};
      if (c.first < 0 || c.first >= LevelDesigner::kColumns || c.second < 0 || c.second > kTopPlankRow) return {};
      p.cells.push_back(c);
    }
    p.cells = Sorted(p.cells);
    return p;
  }

  // Rules between planks on different layers: they may cross, and may meet at one shared bolt
  // (when the level allows it), but never lie along each other, which would read as one plank,
  // and no wood lies over another plank's points.
  bool FitsAcrossLayers(const Plank& plank, bool mayShare) const {
    for (const Plank& p : planks_) {
      const int shared = Shared(plank.cells, p.cells);
      if (shared > 1 || (shared == 1 && (!mayShare || plank.drop > 0 || p.drop > 0))) return false;
      if (Parallel(Span(plank), Span(p)) && PlankDistance(plank, p) < kSameLayerGap) return false;
      if (!ClearOf(plank, p) || !ClearOf(p, plank)) return false;
      for (Cell c : plank.cells)
        if (std::count(p.cells.begin(), p.cells.end(), c) && SharedCount(c) >= 2) return false;
    }
    return true;
  }

  int SharedCount(Cell c) const {
    int n = 0;
    for (const Plank& p : planks_) n += static_cast<int>(std::count(p.cells.begin(), p.cells.end(), c));
    return n;
  }

  // Planks of one layer collide, so they share one only where neither can ever come to rest on
  // the other, in whatever order their bolts come out: a jam the player cannot see coming is no
  // puzzle.
  bool FitsLayer(const Plank& plank, int layer) const {
    for (const Plank& p : planks_)
      if (p.layer == layer && (Shared(plank.cells, p.cells) > 0 || PlankDistance(plank, p) < kSameLayerGap ||
                               !FallClearance::Clear(WoodOf(plank), WoodOf(p))))
        return false;
    return true;
  }

  // Used layers first when the level wants planks to collide, otherwise the emptiest first.
  std::vector<int> LayerPreference() {
    std::vector<int> layers;
    for (int l = kFirstLayer; l <= kLastLayer; ++l) layers.push_back(l);
    const bool reuse = dice_.Chance(ramp_.layerReuse);
    std::stable_sort(layers.begin(), layers.end(), [&](int a, int b) {
      const int ca = LayerCount(a), cb = LayerCount(b);
      return reuse ? (ca > 0 && cb == 0) : ca < cb;
    });
    return layers;
  }

  int LayerCount(int layer) const {
    int n = 0;
    for (const Plank& p : planks_) n += p.layer == layer;
    return n;
  }

  // On a mirrored board most planks come in pairs sharing a layer and a colour; elsewhere each
  // plank stands alone, so the board does not read as two halves.
  bool TryPlace(Plank plank) {
    Plank mirror = plank;
    mirror.cells = Mirrored(plank.cells);
    const bool single = mirror.cells == plank.cells || !mirror_ || !dice_.Chance(0.9f);
    const bool mayShare = dice_.Chance(ramp_.shareChance);
    if (!FitsAcrossLayers(plank, mayShare)) return false;
    if (!single && (Shared(plank.cells, mirror.cells) > 0 || PlankDistance(plank, mirror) < kSameLayerGap ||
                    !FallClearance::Clear(WoodOf(plank), WoodOf(mirror)) || !FitsAcrossLayers(mirror, mayShare) ||
                    !ClearOf(plank, mirror) || !ClearOf(mirror, plank)))
      return false;
    if (static_cast<int>(planks_.size()) + (single ? 1 : 2) > ramp_.planks) return false;
    for (int layer : LayerPreference()) {
      if (!FitsLayer(plank, layer) || (!single && !FitsLayer(mirror, layer))) continue;
      plank.layer = mirror.layer = layer;
      planks_.push_back(plank);
      if (!single) {
        planks_.back().partner = static_cast<int>(planks_.size());
        mirror.partner = static_cast<int>(planks_.size()) - 1;
        planks_.push_back(mirror);
      }
      return true;
    }
    return false;
  }

  void PlacePlanks() {
    for (int tries = 0; tries < kPlacementTries && static_cast<int>(planks_.size()) < ramp_.planks; ++tries) {
      const Plank plank = RandomPlank();
      if (!plank.cells.empty()) TryPlace(plank);
    }
  }

  // Each plank takes the first colour, from a random start, that no plank near it wears; a
  // mirrored pair shares one.
  void PaintPlanks() {
    const int start = dice_.Below(static_cast<int>(std::size(kPalette)));
    for (size_t i = 0; i < planks_.size(); ++i) {
      Plank& p = planks_[i];
      if (p.partner >= 0 && p.partner < static_cast<int>(i)) {
        p.color = planks_[p.partner].color;
        continue;
      }
      for (size_t k = 0; k < std::size(kPalette); ++k) {
        p.color = kPalette[(static_cast<size_t>(start) + i + k) % std::size(kPalette)];
        if (!ColourNearby(i)) break;
      }
    }
  }

  bool ColourNearby(size_t plank) const {
    for (size_t j = 0; j < plank; ++j)
      if (planks_[j].color == planks_[plank].color && PlankDistance(planks_[j], planks_[plank]) < kColourReach)
        return true;
    return false;
  }

  // Every shared point holds a bolt (that is what joins the two planks); each plank gets at least
  // two so that none swings at the start, and mirrored planks get mirrored bolts.
  void PickBolts() {
    for (const Plank& p : planks_)
      for (Cell c : p.cells)
        if (SharedCount(c) > 1) bolted_.insert(c);
    for (const Plank& p : planks_) {
      const int holes = static_cast<int>(p.cells.size());
      // Later boards bolt more of each plank's holes, so fewer empty holes give room.
      const int filled = static_cast<int>(std::lround(ramp_.boltFill * static_cast<float>(holes)));
      const int wanted = std::min(holes, std::max(2, filled + dice_.Below(2)));
      for (int tries = 0; tries < 40 && Bolts(p) < wanted; ++tries) {
        const Cell c = p.cells[dice_.Below(holes)];
        bolted_.insert(c);
        if (p.partner >= 0) bolted_.insert(Mirror(c));
      }
    }
  }

  // Some empty plank holes get no board hole under them: a hole in the wood over bare board is
  // no place for a bolt, so the room a board offers need not grow with its planks.
  void LeaveBare() {
    for (const Plank& p : planks_)
      for (Cell c : p.cells)
        if (!bolted_.count(c) && SharedCount(c) == 1 && !bare_.count(c) && !dice_.Chance(ramp_.plankHoleChance)) {
          bare_.insert(c);
          // Its mirror image may be bolted where this one is not; a bolt needs its board hole.
          if (p.partner >= 0 && !bolted_.count(Mirror(c))) bare_.insert(Mirror(c));
        }
  }

  int Bolts(const Plank& p) const {
    int n = 0;
    for (Cell c : p.cells) n += static_cast<int>(bolted_.count(c));
    return n;
  }

  // A lattice point off every plank, with no wood over it.
  bool Open(Cell c) const {
    for (const Plank& p : planks_) {
      const auto span = Span(p);
      if (SegmentDistance(At(c), span.first, span.second) < kClearance) return false;
    }
    return true;
  }

  // Spare holes anywhere on the board, in mirrored pairs on a mirrored board; an odd count
  // leaves one hole whose mirror is the reward hole, when the level has one. Holes a fallen plank
  // leaves behind are the player's other room, so the fewer spares a level has, the more the
  // order of moves matters.
  void PlaceSpareHoles() {
    std::vector<Cell> free;
    const int columns = mirror_ ? LevelDesigner::kColumns / 2 : LevelDesigner::kColumns;
    for (int row = 0; row < LevelDesigner::kRows; ++row)
      for (int col = 0; col < columns; ++col)
        if (Open({col, row}) && (!mirror_ || Open(Mirror({col, row})))) free.push_back({col, row});
    for (size_t i = free.size(); i > 1; --i) std::swap(free[i - 1], free[dice_.Below(static_cast<int>(i))]);
    const bool reward = dice_.Chance(ramp_.rewardChance);
    size_t next = 0;
    if (mirror_) {
      for (int i = 0; i < ramp_.spareHoles / 2 && next < free.size(); ++i, ++next) {
        spare_.push_back(free[next]);
        spare_.push_back(Mirror(free[next]));
      }
    } else {
      for (int i = 0; i + 1 < ramp_.spareHoles && next < free.size(); ++i) spare_.push_back(free[next++]);
    }
    const bool odd = !mirror_ || ramp_.spareHoles % 2 != 0;
    if ((odd || reward) && next < free.size()) {
      // Left or right of the board, as the dice say, so the odd hole does not always sit on one side.
      const Cell single = !mirror_ || dice_.Chance(0.5f) ? free[next] : Mirror(free[next]);
      if (odd) spare_.push_back(single);
      if (reward) {
        rewardCell_ = odd ? (mirror_ ? Mirror(single) : free.at(std::min(next + 1, free.size() - 1))) : single;
        if (std::count(spare_.begin(), spare_.end(), *rewardCell_))
          rewardCell_.reset();
        else
          spare_.push_back(*rewardCell_);
      }
    }
  }

  // One of the highest planks (the first to fall, as the solver picks) has a key under the
  // middle part of its span, close enough that the plank's wood passes it whichever bolt goes last:
  // hanging from either end it swings through there, and loose it drops through. One bolt lower
  // down and one spare hole start locked.
  void AddLocks() {
    std::vector<int> byHeight;
    for (size_t i = 0; i < planks_.size(); ++i)
      if (planks_[i].drop == 0) byHeight.push_back(static_cast<int>(i));
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [&](int a, int b) { return Height(planks_[a]) > Height(planks_[b]); });
    int top = -1;
    std::optional<engine::Vec2> key;
    for (size_t i = 0; i < byHeight.size() && i < 3 && !key; ++i) key = KeyUnder(top = byHeight[i]);
    if (!key) return;
    const Cells& cells = planks_[top].cells;
    std::vector<Cell> lower;
    for (Cell c : bolted_)
      if (!std::count(cells.begin(), cells.end(), c)) lower.push_back(c);
    if (!key || lower.empty()) return;
    keys_.push_back(*key);
    keyPlank_ = top;
    lockedBolt_ = lower[dice_.Below(static_cast<int>(lower.size()))];
    hasLockedBolt_ = true;
    // A locked spare hole only when enough others stay open to free the first planks.
    std::vector<Cell> open;
    for (Cell c : spare_)
      if (!(rewardCell_ && c == *rewardCell_)) open.push_back(c);
    if (open.size() >= 4 && dice_.Chance(0.5f)) lockedHole_ = open[open.size() - 3], hasLockedHole_ = true;
  }

  // Below the middle of the plank, clear of its wood at rest and of every other plank's, and off
  // the points a player taps.
  std::optional<engine::Vec2> KeyUnder(int plank) const {
    const auto span = Span(planks_[plank]);
    // Within the middle half, a plank hanging from either end still swings over the key.
    for (float along : {0.5f, 0.38f, 0.62f, 0.28f, 0.72f}) {
      const engine::Vec2 under = span.first + (span.second - span.first) * along;
      if (const std::optional<engine::Vec2> key = KeyBelow(plank, under)) return key;
    }
    return std::nullopt;
  }

  std::optional<engine::Vec2> KeyBelow(int plank, engine::Vec2 under) const {
    const auto span = Span(planks_[plank]);
    for (float depth = 1.1f; depth < 2.05f; depth += 0.1f) {
      const engine::Vec2 key = under - engine::Vec2{0, depth};
      if (key.y < LevelDesigner::kKeyY) break;
      const float own = SegmentDistance(key, span.first, span.second);
      if (own < kKeyClear || own > kKeyReach) continue;
      bool clear = true;
      for (size_t i = 0; i < planks_.size() && clear; ++i) {
        const auto other = Span(planks_[i]);
        clear = static_cast<int>(i) == plank || SegmentDistance(key, other.first, other.second) >= kKeyClear + 0.05f;
        for (Cell c : planks_[i].cells) clear = clear && (At(c) - key).Length() > kKeyOffPoints;
      }
      for (Cell c : spare_) clear = clear && (At(c) - key).Length() > kKeyOffPoints;
      if (clear) return key;
    }
    return std::nullopt;
  }

  // Plays the board as counting alone: a plank can come down when its bolts are open and as many
  // free holes exist (spare holes, and the points of planks already down); the locks open with
  // the first plank to fall over the key. While no plank can come down, one bolt leaves the
  // plank that needs the fewest extra holes (and its mirror image), so with few spare holes the
  // board still has an order that wins, and the bolt's empty point becomes room once its plank
  // falls. Shared and locked bolts stay, as do the key plank's (the key lies under one of them);
  // every plank keeps two. Physics may still spoil a board; the game proves it.
  void MakeRoom() {
    const int keyPlank = keys_.empty() ? -1 : keyPlank_;
    for (int guard = 0; guard < 64; ++guard) {
      std::vector<bool> down(planks_.size(), false);
      std::vector<std::pair<int, int>> stuck;  // extra holes needed, plank
      if (CountThrough(down, keyPlank, stuck)) return;
      std::sort(stuck.begin(), stuck.end());
      bool dropped = false;
      for (size_t i = 0; i < stuck.size() && !dropped; ++i) dropped = DropBolt(stuck[i].second);
      if (!dropped) return;
    }
  }

  // True when every plank comes down; otherwise `stuck` lists the open planks left up, with the
  // holes each lacks.
  bool CountThrough(std::vector<bool>& down, int keyPlank, std::vector<std::pair<int, int>>& stuck) const {
    std::set<Cell> bolts = bolted_;
    bool unlocked = !hasLockedBolt_;
    for (size_t fallen = 0; fallen < planks_.size(); ++fallen) {
      const int free = FreeHoles(down, bolts, unlocked);
      int next = -1;
      stuck.clear();
      for (size_t i = 0; i < planks_.size(); ++i) {
        if (down[i]) continue;
        int need = 0;
        bool locked = false;
        for (Cell c : planks_[i].cells)
          if (bolts.count(c)) ++need, locked |= !unlocked && c == lockedBolt_;
        if (locked) continue;
        if (need <= free) {
          next = static_cast<int>(i);
          break;
        }
        stuck.push_back({need - free, static_cast<int>(i)});
      }
      if (next < 0) return false;
      // Its bolts go to free holes, where only their number matters: each stands in as a
      // placeholder off the lattice, filling one hole. A shared bolt moved earlier is gone already.
      int moved = 0;
      for (Cell c : planks_[next].cells) moved += static_cast<int>(bolts.erase(c));
      for (int k = 0; k < moved; ++k) bolts.insert({-100 - static_cast<int>(bolts.size()), static_cast<int>(fallen)});
      down[next] = true;
      unlocked |= next == keyPlank;
    }
    return true;
  }

  int FreeHoles(const std::vector<bool>& down, const std::set<Cell>& bolts, bool unlocked) const {
    std::set<Cell> holes(spare_.begin(), spare_.end());
    for (size_t i = 0; i < planks_.size(); ++i)
      if (down[i])
        for (Cell c : planks_[i].cells)
          if (!bare_.count(c)) holes.insert(c);
    int free = 0;
    for (Cell c : holes) {
      if (rewardCell_ && c == *rewardCell_) continue;
      if (!unlocked && hasLockedHole_ && c == lockedHole_) continue;
      if (bolts.count(c)) continue;
      bool pinned = false;
      for (size_t i = 0; i < planks_.size(); ++i)
        if (!down[i] && std::count(planks_[i].cells.begin(), planks_[i].cells.end(), c)) pinned = true;
      free += !pinned;
    }
    // Moved bolts fill holes too.
    for (Cell c : bolts) free -= c.first <= -100;
    return free;
  }

  bool Removable(const Plank& p, Cell c) const {
    return bolted_.count(c) && SharedCount(c) == 1 && !(hasLockedBolt_ && c == lockedBolt_) && Bolts(p) > 2;
  }

  bool DropBolt(int plank) {
    const Plank& p = planks_[plank];
    std::vector<Cell> candidates;
    for (Cell c : p.cells)
      if (Removable(p, c)) candidates.push_back(c);
    if (candidates.empty()) return false;
    const Cell c = candidates[dice_.Below(static_cast<int>(candidates.size()))];
    bolted_.erase(c);
    // Its empty hole need not become room: the plank lacks one bolt less either way.
    if (!dice_.Chance(ramp_.plankHoleChance)) bare_.insert(c);
    if (p.partner >= 0 && Removable(planks_[p.partner], Mirror(c))) bolted_.erase(Mirror(c));
    return true;
  }

  static float Height(const Plank& p) {
    float top = -1e9f;
    for (Cell c : p.cells) top = std::max(top, At(c).y);
    return top;
  }

  LevelDesign Write() const {
    LevelDesign d;
    d.name = "Generated level " + std::to_string(level_);
    for (size_t i = 0; i < planks_.size(); ++i) {
      LevelDesign::Plank p;
      for (Cell c : planks_[i].cells) p.holes.push_back(At(c));
      if (planks_[i].drop > 0) {
        p.length = LevelDesigner::kSpacing * static_cast<float>(planks_[i].drop);
        p.angle = -90.0f;
      }
      p.layer = planks_[i].layer;
      p.order = static_cast<int>(i);
      p.color = planks_[i].color;
      d.planks.push_back(p);
    }
    for (Cell c : bolted_) d.bolts.push_back({At(c), hasLockedBolt_ && c == lockedBolt_});
    std::set<Cell> holes;
    for (const Plank& p : planks_) holes.insert(p.cells.begin(), p.cells.end());
    for (Cell c : holes)
      if (!bare_.count(c)) d.holes.push_back({At(c), false, false});
    for (Cell c : spare_)
      d.holes.push_back({At(c), hasLockedHole_ && c == lockedHole_, rewardCell_ && c == *rewardCell_});
    d.keys = keys_;
    return d;
  }

  int level_;
  LevelDesigner::Ramp ramp_;
  Dice dice_;
  std::vector<Plank> planks_;
  std::set<Cell> bolted_;
  std::vector<Cell> spare_;
  std::set<Cell> bare_;  // plank holes with no board hole under them
  std::optional<Cell> rewardCell_;
  int keyPlank_ = -1;  // the plank that falls through the key
  std::vector<engine::Vec2> keys_;
  Cell lockedBolt_, lockedHole_;
  bool hasLockedBolt_ = false, hasLockedHole_ = false;
  bool mirror_ = false;
};

}  // namespace

engine::Vec2 LevelDesigner::Point(int column, int row) {
  // Centred on x = 0; the lowest row leaves room for the key below it.
  return {(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kSpacing, -4.8f + static_cast<float>(row) * kSpacing};
}

float LevelDesigner::Difficulty(int level) {
  // Quicker at first: the random player should stop winning by chance early in the campaign.
  const float t = std::pow(std::clamp((static_cast<float>(level) - 11.0f) / 108.0f, 0.0f, 1.0f), 0.8f);
  const int place = std::max(0, level - 11) % 10;
  // A saw-tooth: each band of ten climbs, starts below where the last one ended, and eases off
  // for a breather in its middle.
  const float tooth = 0.1f * static_cast<float>(place) / 9.0f - 0.05f - (place == kBreather ? 0.2f : 0.0f);
  // The first levels grow into the tooth, so none starts below level 11.
  return std::max(0.0f, t + (level > 11 ? tooth * std::min(1.0f, 10.0f * t) : 0.0f));
}

// Levels 11 to 20 stay friendly (few planks, five spare holes, no locks); from there the board
// fills up while the room runs out: fewer spare holes, more of each plank's holes bolted, and
// fewer of its empty holes over a board hole, down to two free places on the hardest levels,
// where the player has to take planks down in the right order to win room. Shared bolts,
// planks on one layer, diagonals, hanging planks and locks grow more common on the way.
LevelDesigner::Ramp LevelDesigner::RampFor(int level, int ease) {
  const float d = Difficulty(level);
  Ramp r;
  r.planks = 4 + static_cast<int>(std::lround(d * 7.0f));
  r.maxHoles = 2 + std::min(4, static_cast<int>(d * 6.0f));
  r.spareHoles = std::max(2, 5 - static_cast<int>(std::lround(std::max(0.0f, d - 0.08f) * 4.0f))) + ease;
  r.boltFill = 0.5f + 0.45f * d;
  r.plankHoleChance = std::max(0.1f, 1.0f - 1.2f * d);
  r.shareChance = 0.1f + 0.7f * d;
  r.angleChance = 0.1f + 0.35f * d;
  r.hangChance = level < 25 ? 0.0f : 0.08f;
  r.mirrorChance = 0.25f;
  r.lockChance = level <= 20 ? 0.0f : std::max(0.0f, 0.4f + 0.5f * d - 0.2f * static_cast<float>(ease));
  r.rewardChance = 0.2f;
  r.layerReuse = 0.2f + 0.6f * d;
  return r;
}

// A win takes at least one move a bolt. A player who thinks before each move, one every 1.5 s or
// so, should spend about half the countdown on a win after the first bands, so a deep board
// holds twice the bolts of the plain ramp's: more planks, longer ones, more of their holes
// bolted. The room stays as scarce, so the order of the planks matters all the longer.
LevelDesigner::Ramp LevelDesigner::DeepRampFor(int level, int ease) {
  Ramp r = RampFor(level, ease);
  r.planks = std::min(kDeepPlanks, r.planks + 3);
  r.maxHoles = std::min(6, r.maxHoles + 1);
  r.boltFill = std::min(0.95f, r.boltFill + 0.15f);
  return r;
}

LevelDesign LevelDesigner::Design(int level, std::uint32_t seed, int ease, bool deep) {
  return Composer(level, seed, deep ? DeepRampFor(level, ease) : RampFor(level, ease)).Compose();
}
