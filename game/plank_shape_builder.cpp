#include "game/plank_shape_builder.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/log.h"

using engine::kPi;
using engine::Log;
using engine::PlankShape;
using engine::Vec2;

namespace {

using Polygon = std::vector<Vec2>;

constexpr float kHalf = PlankShapeBuilder::kWidth * 0.5f;  // also the radius of the round ends
constexpr float kR = PlankShapeBuilder::kHoleRadius;
// Half the length of an octagon side: r·tan(22.5°).
const float kT = kR * (std::sqrt(2.0f) - 1.0f);
// Gaps narrower than this between two holes' cells are absorbed into the cells: a sliver box
// would have near-duplicate points.
constexpr float kMinBoxWidth = 0.02f;
// How close a hole must be to an end to count as centred on the end circle.
constexpr float kEndTolerance = 1e-3f;
constexpr int kOutlineArcSegments = 16;

Vec2 Polar(float radius, float radians) { return {radius * std::cos(radians), radius * std::sin(radians)}; }

Polygon MirrorX(Polygon p) {
  for (Vec2& v : p) v.x = -v.x;
  std::reverse(p.begin(), p.end());  // keeps the winding counter-clockwise
  return p;
}

Polygon MirrorY(Polygon p) {
  for (Vec2& v : p) v.y = -v.y;
  std::reverse(p.begin(), p.end());
  return p;
}

Polygon Shifted(Polygon p, float dx) {
  for (Vec2& v : p) v.x += dx;
  return p;
}

// Where the line of the upper-right diagonal face, continued outwards, meets the round end. Ending
// the corner piece there keeps it convex and leaves the face whole.
Vec2 DiagonalOnEndCircle() {
  const Vec2 start{kR, kT};
  const float along = (start.x - start.y) / std::sqrt(2.0f);  // start · (1,-1)/√2
  const float c = start.x * start.x + start.y * start.y - kHalf * kHalf;
  const float u = -along + std::sqrt(along * along - c);
  return {start.x + u / std::sqrt(2.0f), start.y - u / std::sqrt(2.0f)};
}

// The point of the round end straight above the end of the top face.
Vec2 TopOnEndCircle() { return {kT, std::sqrt(kHalf * kHalf - kT * kT)}; }

// The strip between the hole's top face and the plank's upper edge; on a round side the edge
// is the end circle.
Polygon TopStrip(bool roundLeft, bool roundRight) {
  const Vec2 onCircle = TopOnEndCircle();
  Polygon p{{-kT, kR}, {kT, kR}, roundRight ? onCircle : Vec2{kT, kHalf}};
  if (roundLeft || roundRight) p.push_back({0, kHalf});
  p.push_back(roundLeft ? Vec2{-onCircle.x, onCircle.y} : Vec2{-kT, kHalf});
  return p;
}

// The piece on the upper-right diagonal face. On a square side it reaches `extent` along the
// plank; on a round side it follows the end circle.
Polygon UpperRightCorner(float extent, bool round) {
  if (!round) return {{kT, kR}, {kR, kT}, {extent, kT}, {extent, kHalf}, {kT, kHalf}};
  const Vec2 low = DiagonalOnEndCircle();
  const Vec2 high = TopOnEndCircle();
  const float middle = 0.5f * (std::atan2(low.y, low.x) + std::atan2(high.y, high.x));
  // The face's far corner lies on the edge from the face's near corner to `low`.
  return {{kT, kR}, low, Polar(kHalf, middle), high};
}

// Closes the round end beyond the hole's outer face.
Polygon Tip() {
  const Vec2 low = DiagonalOnEndCircle();
  return {{kR, -kT}, {low.x, -low.y}, {kHalf, 0}, low, {kR, kT}};
}

// A solid round end facing +x, its flat side on the end circle's centre line.
Polygon SolidEnd() {
  Polygon p;
  for (int i = -3; i <= 3; ++i) p.push_back(Polar(kHalf, i * kPi / 6.0f));
  return p;
}

Polygon Box(float from, float to) { return {{from, -kHalf}, {to, -kHalf}, {to, kHalf}, {from, kHalf}}; }

struct Cell {
  float x;
  float left = kHalf;  // reach of the square part on each side of the hole
  float right = kHalf;
  bool roundLeft = false;
  bool roundRight = false;
};

void AddCellPieces(const Cell& c, std::vector<Polygon>& out) {
  const Polygon top = TopStrip(c.roundLeft, c.roundRight);
  const Polygon right = UpperRightCorner(c.right, c.roundRight);
  const Polygon left = MirrorX(UpperRightCorner(c.left, c.roundLeft));
  for (const Polygon& upper : {top, right, left}) {
    out.push_back(Shifted(upper, c.x));
    out.push_back(Shifted(MirrorY(upper), c.x));
  }
  if (c.roundRight) out.push_back(Shifted(Tip(), c.x));
  if (c.roundLeft) out.push_back(Shifted(MirrorX(Tip()), c.x));
}

// Fills the straight wood between `from` and `to`: a box when wide enough, else the sliver goes
// to the neighbouring cells. Returns false when the two overlap.
bool FillGap(float from, float to, Cell* before, Cell* after, std::vector<Polygon>& out) {
  const float gap = to - from;
  if (gap < -kEndTolerance) return false;
  if (gap >= kMinBoxWidth) {
    out.push_back(Box(from, to));
  } else if (gap > 0) {
    const float share = before && after ? gap * 0.5f : gap;
    if (before) before->right += share;
    if (after) after->left += share;
  }
  return true;
}

std::vector<Vec2> Outline(float end) {
  std::vector<Vec2> out;
  for (int i = 0; i <= kOutlineArcSegments; ++i) {
    const Vec2 p = Polar(kHalf, -kPi / 2 + kPi * i / kOutlineArcSegments);
    out.push_back({end + p.x, p.y});
  }
  for (int i = 0; i <= kOutlineArcSegments; ++i) {
    const Vec2 p = Polar(kHalf, kPi / 2 + kPi * i / kOutlineArcSegments);
    out.push_back({-end + p.x, p.y});
  }
  return out;
}

bool Reject(const std::string& why, float length, const std::vector<float>& holeXs) {
  std::ostringstream text;
  text << "Plank shape not built (" << why << "): length " << length << ", holes";
  for (float x : holeXs) text << ' ' << x;
  Log::Error(text.str());
  return false;
}

// Lays the holes out along the plank; false (with a log line) when they do not fit.
bool LayOut(float length, const std::vector<float>& xs, std::vector<Cell>& cells, std::vector<Polygon>& boxes) {
  const float end = length * 0.5f;
  if (!(length >= 0)) return Reject("negative length", length, xs);
  for (size_t i = 0; i < xs.size(); ++i) {
    if (i > 0 && xs[i] - xs[i - 1] < PlankShapeBuilder::kMinHoleSpacing - kEndTolerance)
      return Reject("holes too close", length, xs);
    Cell c{xs[i]};
    c.roundLeft = std::abs(xs[i] + end) <= kEndTolerance;
    c.roundRight = std::abs(xs[i] - end) <= kEndTolerance;
    cells.push_back(c);
  }
  float edge = -end;
  Cell* previous = nullptr;
  for (Cell& c : cells) {
    if (!c.roundLeft && !FillGap(edge, c.x - kHalf, previous, &c, boxes))
      return Reject("hole too near an end", length, xs);
    edge = c.x + kHalf;
    previous = &c;
  }
  if ((!previous || !previous->roundRight) && !FillGap(edge, end, previous, nullptr, boxes))
    return Reject("hole too near an end", length, xs);
  return true;
}

}  // namespace

std::vector<Vec2> PlankShapeBuilder::HoleOctagon(Vec2 centre) {
  std::vector<Vec2> out;
  const float circumradius = kR / std::cos(kPi / 8);
  for (int i = 0; i < 8; ++i) {
    const Vec2 p = Polar(circumradius, -kPi / 8 + i * kPi / 4);
    out.push_back({centre.x + p.x, centre.y + p.y});
  }
  return out;
}

PlankShape PlankShapeBuilder::Build(float length, std::vector<float> holeXs) {
  std::sort(holeXs.begin(), holeXs.end());
  std::vector<Cell> cells;
  std::vector<Polygon> boxes;
  PlankShape shape;
  if (!LayOut(length, holeXs, cells, boxes)) return shape;

  const float end = length * 0.5f;
  const bool holeAtLeft = !cells.empty() && cells.front().roundLeft;
  const bool holeAtRight = !cells.empty() && cells.back().roundRight;
  for (const Cell& c : cells) AddCellPieces(c, shape.pieces);
  shape.pieces.insert(shape.pieces.end(), boxes.begin(), boxes.end());
  if (!holeAtRight) shape.pieces.push_back(Shifted(SolidEnd(), end));
  if (!holeAtLeft) shape.pieces.push_back(Shifted(MirrorX(SolidEnd()), -end));

  shape.outline = Outline(end);
  for (float x : holeXs) shape.holes.push_back(HoleOctagon({x, 0}));
  return shape;
}
