#include "tools/level_gen/level_designer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "tools/level_gen/drop_column.h"

namespace {

using Cell = std::pair<int, int>;  // column, row of the lattice
using Cells = std::vector<Cell>;

constexpr int kFirstLayer = 9;
constexpr int kLastLayer = 15;
// The top row is kept for spare holes, where a player parks bolts.
constexpr int kTopPlankRow = LevelDesigner::kRows - 2;
// Planks that share a layer collide; closer than this they would start out jammed together.
constexpr float kSameLayerGap = 1.2f;
constexpr int kPlacementTries = 400;

const char* const kPalette[] = {"#e2a65f", "#8fbf5a", "#6fa8dc", "#b07cc6", "#d9675b",
                                "#e8c547", "#5fbfb0", "#e58fb0", "#d98b4a", "#9aa6e0"};

struct Plank {
  Cells cells;
  int layer = kFirstLayer;
  std::string color;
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

// Lattice segments never cross without sharing a point unless both are diagonal, so the distance
// between two planks is zero for a crossing and the nearest end otherwise.
float PlankDistance(const Cells& a, const Cells& b) {
  const engine::Vec2 a0 = At(a.front()), a1 = At(a.back()), b0 = At(b.front()), b1 = At(b.back());
  const float d1 = Cross(a1 - a0, b0 - a0), d2 = Cross(a1 - a0, b1 - a0);
  const float d3 = Cross(b1 - b0, a0 - b0), d4 = Cross(b1 - b0, a1 - b0);
  if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0) return 0.0f;
  return std::min({SegmentDistance(a0, b0, b1), SegmentDistance(a1, b0, b1), SegmentDistance(b0, a0, a1),
                   SegmentDistance(b1, a0, a1)});
}

bool Parallel(const Cells& a, const Cells& b) {
  return std::fabs(Cross(At(a.back()) - At(a.front()), At(b.back()) - At(b.front()))) < 1e-3f;
}

int Shared(const Cells& a, const Cells& b) {
  int n = 0;
  for (Cell c : a) n += static_cast<int>(std::count(b.begin(), b.end(), c));
  return n;
}

class Composer {
 public:
  Composer(int level, std::uint32_t seed, int ease)
      : level_(level), ramp_(LevelDesigner::RampFor(level, ease)), dice_(seed) {}

  LevelDesign Compose() {
    PlacePlanks();
    PickBolts();
    PlaceSpareHoles();
    if (planks_.size() >= 3 && dice_.Chance(ramp_.lockChance)) AddLocks();
    MakeRoom();
    return Write();
  }

 private:
  Cells RandomLine() {
    static const Cell kStraight[] = {{1, 0}, {0, 1}};
    static const Cell kDiagonal[] = {{1, 1}, {1, -1}};
    const Cell dir = dice_.Chance(ramp_.angleChance) ? kDiagonal[dice_.Below(2)] : kStraight[dice_.Chance(0.75f) ? 0 : 1];
    const int holes = 2 + dice_.Below(ramp_.maxHoles - 1);
    Cell start{dice_.Below(LevelDesigner::kColumns), dice_.Below(kTopPlankRow + 1)};
    Cells cells;
    for (int k = 0; k < holes; ++k) {
      const Cell c{start.first + dir.first * k, start.second + dir.second * k};
      if (c.first < 0 || c.first >= LevelDesigner::kColumns || c.second < 0 || c.second > kTopPlankRow) return {};
      cells.push_back(c);
    }
    return Sorted(cells);
  }

  // Rules between planks on different layers: they may cross, and may meet at one shared bolt
  // (when the level allows it), but never lie along each other, which would read as one plank.
  bool FitsAcrossLayers(const Cells& cells, bool mayShare) const {
    for (const Plank& p : planks_) {
      const int shared = Shared(cells, p.cells);
      if (shared > 1 || (shared == 1 && !mayShare)) return false;
      if (Parallel(cells, p.cells) && PlankDistance(cells, p.cells) < kSameLayerGap) return false;
      for (Cell c : cells)
        if (std::count(p.cells.begin(), p.cells.end(), c) && SharedCount(c) >= 2) return false;
    }
    return true;
  }

  int SharedCount(Cell c) const {
    int n = 0;
    for (const Plank& p : planks_) n += static_cast<int>(std::count(p.cells.begin(), p.cells.end(), c));
    return n;
  }

  bool FitsLayer(const Cells& cells, int layer) const {
    for (const Plank& p : planks_)
      if (p.layer == layer && (Shared(cells, p.cells) > 0 || PlankDistance(cells, p.cells) < kSameLayerGap)) return false;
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

  // A mirrored pair shares its layer and colour; a plank that is its own mirror stands alone.
  bool TryPlace(const Cells& cells) {
    const Cells mirror = Mirrored(cells);
    const bool single = mirror == cells || !dice_.Chance(0.9f);
    const bool mayShare = dice_.Chance(ramp_.shareChance);
    if (!FitsAcrossLayers(cells, mayShare)) return false;
    if (!single && (Shared(cells, mirror) > 0 || PlankDistance(cells, mirror) < kSameLayerGap ||
                    !FitsAcrossLayers(mirror, mayShare)))
      return false;
    if (static_cast<int>(planks_.size()) + (single ? 1 : 2) > ramp_.planks) return false;
    for (int layer : LayerPreference()) {
      if (!FitsLayer(cells, layer) || (!single && !FitsLayer(mirror, layer))) continue;
      const std::string color = kPalette[colorIndex_++ % std::size(kPalette)];
      planks_.push_back({cells, layer, color});
      if (!single) planks_.push_back({mirror, layer, color});
      return true;
    }
    return false;
  }

  void PlacePlanks() {
    colorIndex_ = dice_.Below(static_cast<int>(std::size(kPalette)));
    for (int tries = 0; tries < kPlacementTries && static_cast<int>(planks_.size()) < ramp_.planks; ++tries) {
      const Cells cells = RandomLine();
      if (!cells.empty()) TryPlace(cells);
    }
  }

  // Every shared point holds a bolt (that is what joins the two planks); each plank gets at least
  // two so that none swings at the start, and mirrored planks get mirrored bolts.
  void PickBolts() {
    for (const Plank& p : planks_)
      for (Cell c : p.cells)
        if (SharedCount(c) > 1) bolted_.insert(c);
    for (const Plank& p : planks_) {
      const int holes = static_cast<int>(p.cells.size());
      const int wanted = std::min(holes, 2 + dice_.Below(holes - 1));
      for (int tries = 0; tries < 40 && Bolts(p) < wanted; ++tries) {
        const Cell c = p.cells[dice_.Below(holes)];
        bolted_.insert(c);
        if (HasPlankAt(Mirrored(p.cells))) bolted_.insert(Mirror(c));
      }
    }
  }

  bool HasPlankAt(const Cells& cells) const {
    for (const Plank& p : planks_)
      if (p.cells == cells) return true;
    return false;
  }

  int Bolts(const Plank& p) const {
    int n = 0;
    for (Cell c : p.cells) n += static_cast<int>(bolted_.count(c));
    return n;
  }

  bool OnPlank(Cell c) const { return SharedCount(c) > 0; }

  // Spare holes in mirrored pairs, from the top row down; an odd count leaves one hole whose
  // mirror is the reward hole, when the level has one. Holes a fallen plank leaves behind are the
  // player's other room, so the fewer spares a level has, the more the order of moves matters.
  void PlaceSpareHoles() {
    std::vector<Cell> free;
    for (int row = LevelDesigner::kRows - 1; row >= 0; --row) {
      std::vector<Cell> inRow;
      for (int col = 0; col < LevelDesigner::kColumns / 2; ++col)
        if (!OnPlank({col, row}) && !OnPlank(Mirror({col, row}))) inRow.push_back({col, row});
      for (size_t i = inRow.size(); i > 1; --i) std::swap(inRow[i - 1], inRow[dice_.Below(static_cast<int>(i))]);
      free.insert(free.end(), inRow.begin(), inRow.end());
    }
    const bool reward = dice_.Chance(ramp_.rewardChance);
    const int pairs = ramp_.spareHoles / 2;
    const bool odd = ramp_.spareHoles % 2 != 0;
    size_t next = 0;
    for (int i = 0; i < pairs && next < free.size(); ++i, ++next) {
      spare_.push_back(free[next]);
      spare_.push_back(Mirror(free[next]));
    }
    if ((odd || reward) && next < free.size()) {
      // Left or right of the board, as the dice say, so the odd hole does not always sit on one side.
      const Cell single = dice_.Chance(0.5f) ? free[next] : Mirror(free[next]);
      if (odd) spare_.push_back(single);
      if (reward) {
        rewardCell_ = odd ? Mirror(single) : single;
        spare_.push_back(*rewardCell_);
      }
    }
  }

  // The first plank to fall (the one reaching highest, as the solver picks) sweeps through the key under its last bolt; one bolt
  // lower down and one spare hole start locked.
  void AddLocks() {
    const Plank* top = &planks_.front();
    for (const Plank& p : planks_)
      if (Height(p) > Height(*top)) top = &p;
    std::vector<engine::Vec2> pivots, others;
    for (Cell c : top->cells)
      if (bolted_.count(c)) pivots.push_back(At(c));
    for (Cell c : bolted_)
      if (!std::count(top->cells.begin(), top->cells.end(), c)) others.push_back(At(c));
    if (pivots.empty() || others.empty()) return;
    const engine::Vec2 pivot = pivots[ClearestDrop(pivots, others)];
    keys_.push_back({pivot.x, LevelDesigner::kKeyY});
    for (Cell c : top->cells)
      if ((At(c) - pivot).Length() < 0.01f) keyBolt_ = c;
    std::vector<Cell> lower(bolted_.begin(), bolted_.end());
    lower.erase(std::remove_if(lower.begin(), lower.end(),
                               [&](Cell c) { return std::count(top->cells.begin(), top->cells.end(), c) > 0; }),
                lower.end());
    lockedBolt_ = lower[dice_.Below(static_cast<int>(lower.size()))];
    hasLockedBolt_ = true;
    // A locked spare hole only when enough others stay open to free the first planks.
    std::vector<Cell> open;
    for (Cell c : spare_)
      if (!(rewardCell_ && c == *rewardCell_)) open.push_back(c);
    if (open.size() >= 4 && dice_.Chance(0.5f)) lockedHole_ = open[open.size() - 3], hasLockedHole_ = true;
  }

  // Plays the board as counting alone: a plank can come down when its bolts are open and as many
  // free holes exist (spare holes, and the points of planks already down); the locks open with
  // the first plank to fall over the key. While no plank can come down, one bolt leaves the
  // plank that needs the fewest extra holes (and its mirror image), so with few spare holes the
  // board still has an order that wins, and the bolt's empty point becomes room once its plank
  // falls. Shared and locked bolts stay, as do the key plank's (the key lies under one of them);
  // every plank keeps two. Physics may still spoil a board; the game proves it.
  void MakeRoom() {
    const int keyPlank = keys_.empty() ? -1 : TopPlank();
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
      if (down[i]) holes.insert(planks_[i].cells.begin(), planks_[i].cells.end());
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
    return bolted_.count(c) && SharedCount(c) == 1 && !(hasLockedBolt_ && c == lockedBolt_) &&
           !(keyBolt_ && c == *keyBolt_) && Bolts(p) > 2;
  }

  bool DropBolt(int plank) {
    const Plank& p = planks_[plank];
    std::vector<Cell> candidates;
    for (Cell c : p.cells)
      if (Removable(p, c)) candidates.push_back(c);
    if (candidates.empty()) return false;
    const Cell c = candidates[dice_.Below(static_cast<int>(candidates.size()))];
    bolted_.erase(c);
    for (size_t i = 0; i < planks_.size(); ++i)
      if (static_cast<int>(i) != plank && planks_[i].cells == Mirrored(p.cells) &&
          Removable(planks_[i], Mirror(c)))
        bolted_.erase(Mirror(c));
    return true;
  }

  int TopPlank() const {
    int top = 0;
    for (size_t i = 0; i < planks_.size(); ++i)
      if (Height(planks_[i]) > Height(planks_[top])) top = static_cast<int>(i);
    return top;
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
      p.layer = planks_[i].layer;
      p.order = static_cast<int>(i);
      p.color = planks_[i].color;
      d.planks.push_back(p);
    }
    for (Cell c : bolted_) d.bolts.push_back({At(c), hasLockedBolt_ && c == lockedBolt_});
    std::set<Cell> holes;
    for (const Plank& p : planks_) holes.insert(p.cells.begin(), p.cells.end());
    for (Cell c : holes) d.holes.push_back({At(c), false, false});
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
  std::optional<Cell> rewardCell_;
  std::optional<Cell> keyBolt_;  // the key plank's last bolt, over the key
  std::vector<engine::Vec2> keys_;
  Cell lockedBolt_, lockedHole_;
  bool hasLockedBolt_ = false, hasLockedHole_ = false;
  int colorIndex_ = 0;
};

}  // namespace

engine::Vec2 LevelDesigner::Point(int column, int row) {
  // Centred on x = 0; the lowest row leaves room for the key below it.
  return {(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kSpacing, -4.8f + static_cast<float>(row) * kSpacing};
}

// Levels 11 to 20 stay friendly (few planks, five spare holes, no locks); from there the board
// fills up while the spare holes run out, down to two on the hardest levels, where the player has
// to take planks down in the right order to win room; shared bolts, planks on one layer and locks
// grow more common on the way.
LevelDesigner::Ramp LevelDesigner::RampFor(int level, int ease) {
  const float t = std::clamp((static_cast<float>(level) - 11.0f) / 108.0f, 0.0f, 1.0f);
  // The spare holes start to run out after the first ten levels.
  const float hard = std::clamp((static_cast<float>(level) - 20.0f) / 80.0f, 0.0f, 1.0f);
  Ramp r;
  r.planks = 3 + static_cast<int>(std::lround(t * 11.0f));
  r.maxHoles = 2 + std::min(3, static_cast<int>(t * 4.0f));
  r.spareHoles = 5 - static_cast<int>(std::lround(hard * 3.0f)) + ease;
  r.shareChance = 0.1f + 0.7f * t;
  r.angleChance = 0.05f + 0.3f * t;
  r.lockChance = level <= 20 ? 0.0f : std::max(0.0f, 0.25f + 0.45f * t - 0.2f * static_cast<float>(ease));
  r.rewardChance = 0.2f;
  r.layerReuse = 0.2f + 0.6f * t;
  return r;
}

LevelDesign LevelDesigner::Design(int level, std::uint32_t seed, int ease) {
  return Composer(level, seed, ease).Compose();
}
